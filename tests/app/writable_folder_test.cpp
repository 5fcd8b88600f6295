// What the desktop program says when a folder of its own cannot be written.
#include "app/writable_folder.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/log_file.h"
#include "engine/storage/files.h"
#include "engine/storage/folder_lock.h"
#include "engine/storage/temp_folder.h"

namespace App {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

std::string ReasonOf(const std::function<void()>& start) {
  try {
    start();
  } catch (const fs::filesystem_error& error) {
    return DescribeUnwritable(error);
  }
  return "started";
}

TEST(WritableFolderTest, AFolderOrLogThatCannotBeWrittenIsRefusedWithItsPlaceAndReason) {
  const Engine::TempFolder temp;
  const fs::path file = temp.Path() / "a file";
  Engine::WriteFileAtomically(file, "");
  const fs::path readOnly = temp.Path() / "read-only";
  fs::create_directories(readOnly);
  chmod(readOnly.c_str(), 0500);
  const fs::path unread = temp.Path() / "unread";
  ASSERT_EQ(mkfifo(unread.c_str(), 0600), 0);

  struct Case {
    const char* what;
    std::function<void()> start;
    fs::path shown;
    const char* reason;
  };
  const Case cases[] = {
      {"a data folder below a file", [&] { RequireWritableFolder(file / "data"); }, file / "data",
       "路径中有一项不是文件夹"},
      {"a folder in the log's place", [&] { LogTo(temp.Path(), LogName::Chosen); }, temp.Path(),
       "这里是一个文件夹，不是文件"},
      {"a FIFO that nobody reads", [&] { LogTo(unread, LogName::Chosen); }, unread,
       "没有程序在读取这个管道"},
      {"a folder of the owner's that is read-only", [&] { RequireWritableFolder(readOnly); },
       readOnly, "没有写入的权限"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    if (geteuid() == 0 && test.shown == readOnly) {
      continue;  // nothing is read-only to root
    }
    const std::string reason = ReasonOf(test.start);
    EXPECT_THAT(reason, HasSubstr("游戏无法写入：" + test.shown.string() + "\n"));
    EXPECT_THAT(reason, HasSubstr(std::string("原因：") + test.reason + "。"));
    EXPECT_THAT(reason, HasSubstr("--data"));
  }
  EXPECT_EQ(ReasonOf([&] { RequireWritableFolder(temp.Path() / "new/data"); }), "started");
  EXPECT_TRUE(fs::is_directory(temp.Path() / "new/data"));
  chmod(readOnly.c_str(), 0700);
}

// The box's words for a second game, and for a lock file that is not the game's: the folder, why,
// and that --data gives another folder.
TEST(WritableFolderTest, ASecondGameOrAForeignLockFileIsRefusedWithTheFolderAndAWayOut) {
  const Engine::TempFolder temp;
  const fs::path data = temp.Path() / "new/data";
  const fs::path other = temp.Path() / "other";
  ClaimWritableFolder(data);
  fs::create_directories(other);
  ASSERT_EQ(mkfifo((other / Engine::kFolderLockName).c_str(), 0600), 0);
  struct Case {
    fs::path folder;
    const char* line;
    const char* words;
  };
  const Case cases[] = {
      {data, "another game is playing on the folder", "另一个星穹猎手正在使用这个文件夹："},
      {other, "is a FIFO, not the game's lock file", "是一个管道，不是游戏自己的锁文件"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.line);
    try {
      ClaimWritableFolder(test.folder);
      ADD_FAILURE() << "claimed";
    } catch (const FolderRefused& refused) {
      EXPECT_THAT(refused.what(), HasSubstr(test.line));
      EXPECT_THAT(refused.what(), HasSubstr(test.folder.string()));
      EXPECT_THAT(refused.ForPlayer(), HasSubstr(test.words));
      EXPECT_THAT(refused.ForPlayer(), HasSubstr(test.folder.string()));
      EXPECT_THAT(refused.ForPlayer(), HasSubstr("--data（数据）"));
    }
  }
}

// A folder given relative (`--data w1`) is named from the root in the texts, as the player can find
// it again; a link on the way stays the link that the player named.
TEST(WritableFolderTest, AFolderGivenRelativeIsNamedFromTheRoot) {
  const Engine::TempFolder temp;
  fs::create_directories(temp.Path() / "real");
  fs::create_directory_symlink(temp.Path() / "real", temp.Path() / "link");
  const fs::path current = fs::current_path();
  fs::current_path(temp.Path());
  const std::pair<fs::path, fs::path> cases[] = {
      {"w1", temp.Path() / "w1"},
      {"./link/./w1/", temp.Path() / "link/w1"},
      {"link/../w1", temp.Path() / "link/../w1"},
      {temp.Path() / "w1", temp.Path() / "w1"},
  };
  for (const auto& [given, shown] : cases) {
    EXPECT_EQ(FromTheRoot(given), shown) << given;
  }
  fs::current_path(current);
}

}  // namespace
}  // namespace App
