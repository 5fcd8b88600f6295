// The lock that keeps a writable folder to one game: held once, and never had through something
// else in the lock file's place.
#include "engine/storage/folder_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "engine/storage/files.h"
#include "engine/storage/temp_folder.h"
#include "support/engine_test.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Whether another open file description could lock `file`, as a second game would.
bool IsLockedElsewhere(const fs::path& file) {
  const Descriptor opened(open(file.c_str(), O_RDWR | O_CLOEXEC));
  struct flock whole{};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  return opened.Get() >= 0 && fcntl(opened.Get(), F_OFD_GETLK, &whole) == 0 &&
         whole.l_type != F_UNLCK;
}

// Each lock of a folder is another open of its file, as a second game's would be.
TEST(FolderLockTest, TheFirstHoldsTheFolderAndTheNextIsRefusedWithoutAChange) {
  const TempFolder folder;
  const FolderLock first = LockFolderUntilTheEnd(folder.Path());
  EXPECT_EQ(first.outcome, FolderLockOutcome::Held);
  EXPECT_EQ(first.file, folder.Path() / kFolderLockName);
  EXPECT_TRUE(IsLockedElsewhere(first.file));
  struct stat before{};
  ASSERT_EQ(stat(first.file.c_str(), &before), 0);
  EXPECT_EQ(before.st_size, 0);
  EXPECT_EQ(before.st_mode & 0777, 0600);

  EXPECT_EQ(LockFolderUntilTheEnd(folder.Path()).outcome, FolderLockOutcome::HeldElsewhere);
  struct stat after{};
  ASSERT_EQ(stat(first.file.c_str(), &after), 0);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 1);
}

// A player or another program may leave anything there. A link would lock another file, or make
// one elsewhere; a FIFO would hold the start for a writer.
TEST(FolderLockTest, SomethingElseInTheLockFilesPlaceIsLeftAsItIsAndNoLockIsTaken) {
  const TempFolder temp;
  const fs::path folder = temp.Path() / "data";
  const fs::path file = folder / kFolderLockName;
  const fs::path other = temp.Path() / "other";
  struct Case {
    const char* what;
    std::function<void()> make;
    ForeignLockFile found;
  };
  const Case cases[] = {
      {"a FIFO", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }, ForeignLockFile::Fifo},
      {"a link to another file",
       [&] {
         WriteFileAtomically(other, "");
         fs::create_symlink(other, file);
       },
       ForeignLockFile::Link},
      {"a link to nothing", [&] { fs::create_symlink(other, file); }, ForeignLockFile::Link},
      {"a second name of another file",
       [&] {
         WriteFileAtomically(other, "");
         fs::create_hard_link(other, file);
       },
       ForeignLockFile::SecondName},
      {"a folder", [&] { fs::create_directory(file); }, ForeignLockFile::Folder},
      {"a socket", [&] { Testing::PlaceASocket(file); }, ForeignLockFile::Socket},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    fs::create_directories(folder);
    test.make();
    const fs::file_type type = fs::symlink_status(file).type();
    const bool isThereAnother = fs::exists(other);
    const FolderLock lock = LockFolderUntilTheEnd(folder);
    EXPECT_EQ(lock.outcome, FolderLockOutcome::Foreign);
    EXPECT_EQ(lock.foreign, test.found);
    EXPECT_EQ(fs::symlink_status(file).type(), type);
    if (isThereAnother) {
      EXPECT_FALSE(IsLockedElsewhere(other));
    } else {
      EXPECT_FALSE(fs::exists(other)) << "made through the link";
    }
    fs::remove_all(folder);
    fs::remove(other);
  }
}

}  // namespace
}  // namespace Engine
