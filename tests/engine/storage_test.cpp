#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <chrono>
#include <functional>

#include "engine/kit/global.h"
#include "engine/storage/files.h"
#include "engine/storage/mapped_file.h"
#include "engine/storage/preferences.h"
#include "engine/storage/temp_folder.h"
#include "support/engine_test.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

class StorageTest : public Testing::EngineTest {
 protected:
  void Restart() {
    Teardown();
    Folders::SetWritable(folder);
  }

  const fs::path folder = Folders::Writable();
};

TEST_F(StorageTest, ReplacesAFileWholeAndLeavesNothingBesideIt) {
  const fs::path file = folder / "a/b/file";
  const std::string bytes(100'000, '\0');
  EXPECT_EQ(ReadFile(file), std::nullopt);
  WriteFileAtomically(file, bytes);
  EXPECT_EQ(ReadFile(file), bytes);
  WriteFileAtomically(file, "");
  EXPECT_EQ(ReadFile(file), "");

  EXPECT_EQ(ReadFile(folder / "a/b"), std::nullopt);
  EXPECT_THROW(WriteFileAtomically(folder / "a/b", "over a folder"), fs::filesystem_error);
  EXPECT_EQ(std::distance(fs::recursive_directory_iterator(folder), {}), 3);
}

// Above the largest process id that Linux gives.
constexpr int kNoProcess = 99'999'999;

TEST_F(StorageTest, DraftsAreSweptButOneThatARunningWriterMayStillRename) {
  const std::string ofNobody = ".draft-" + std::to_string(kNoProcess) + "-1";
  const std::string ofThisProcess = ".draft-" + std::to_string(getpid()) + "-7";
  const std::vector<fs::path> leftOver = {folder / ofNobody, folder / "Android/Art" / ofNobody,
                                          folder / "stale" / ofThisProcess, folder / ".draft-x"};
  for (const fs::path& draft : leftOver) {
    WriteFileAtomically(draft, "cut off");
  }
  // A process that ends leaves its id to another, in time.
  fs::last_write_time(folder / "stale" / ofThisProcess,
                      fs::file_time_type::clock::now() - std::chrono::minutes(2));
  WriteFileAtomically(folder / ofThisProcess, "being written");
  WriteFileAtomically(folder / "credentials.key", "key");

  RemoveDrafts(folder);
  for (const fs::path& draft : leftOver) {
    EXPECT_FALSE(fs::exists(draft)) << draft;
  }
  EXPECT_EQ(ReadFile(folder / ofThisProcess), "being written");
  EXPECT_EQ(ReadFile(folder / "credentials.key"), "key");
}

// As the player, not as root, who reads every folder.
TEST_F(StorageTest, AFolderThatCannotBeReadIsPassedOverByTheSweep) {
  if (geteuid() == 0) {
    GTEST_SKIP() << "root reads every folder";
  }
  const std::string draft = ".draft-" + std::to_string(kNoProcess) + "-1";
  fs::create_directory(folder / "unreadable");
  std::vector<fs::path> leftOver;
  // Enough that some come after the unreadable one, whatever order the folder lists them in.
  for (int i = 0; i < 12; ++i) {
    leftOver.push_back(folder / fmt::format("folder{}", i) / draft);
    WriteFileAtomically(leftOver.back(), "cut off");
  }
  fs::permissions(folder / "unreadable", fs::perms::none);

  RemoveDrafts(folder);
  fs::permissions(folder / "unreadable", fs::perms::owner_all);
  for (const fs::path& path : leftOver) {
    EXPECT_FALSE(fs::exists(path)) << path;
  }
}

TEST_F(StorageTest, AMappedFileReadsAsItWasMappedAndAMissingOneIsEmpty) {
  const fs::path file = folder / "font";
  WriteFileAtomically(file, "first");
  const MappedFile mapped(file);
  WriteFileAtomically(file, "second, longer");
  EXPECT_EQ(mapped.Bytes(), "first");
  mapped.LetPagesGo();
  EXPECT_EQ(mapped.Bytes(), "first");
  EXPECT_EQ(MappedFile(file).Bytes(), "second, longer");

  WriteFileAtomically(file, "");
  EXPECT_EQ(MappedFile(file).Bytes(), "");
  EXPECT_EQ(MappedFile(folder / "missing").Bytes(), "");
  EXPECT_EQ(MappedFile(folder).Bytes(), "");
}

TEST_F(StorageTest, PreferencesOutliveTheProcess) {
  Preferences::SetInt("MusicMute", -1);
  Preferences::SetText("Name", "王\n\"牌\"");
  Preferences::SetText("Order", "17");
  Preferences::Delete("Order");
  Restart();

  EXPECT_EQ(Preferences::GetInt("MusicMute"), -1);
  EXPECT_EQ(Preferences::GetText("Name"), "王\n\"牌\"");
  EXPECT_FALSE(Preferences::Has("Order"));
  EXPECT_EQ(Preferences::GetInt("Name", 7), 7);
  EXPECT_EQ(Preferences::GetText("MusicMute", "none"), "none");
}

TEST_F(StorageTest, DamagedPreferencesStartEmpty) {
  for (const char* damaged : {"{\"Volume\": 3", "[3]", ""}) {
    WriteFileAtomically(folder / "preferences.json", damaged);
    Restart();
    EXPECT_FALSE(Preferences::Has("Volume"));
    Preferences::SetInt("Volume", 5);
    Restart();
    EXPECT_EQ(Preferences::GetInt("Volume"), 5);
  }
}

TEST_F(StorageTest, APreferenceThatCannotBeWrittenHoldsForTheRun) {
  WriteFileAtomically(folder / "file", "");
  Folders::SetWritable(folder / "file");
  Preferences::SetInt("Volume", 5);
  EXPECT_EQ(Preferences::GetInt("Volume"), 5);
  EXPECT_EQ(TakeErrors().size(), 1);
}

TEST_F(StorageTest, BelowAFolderALinkInTheFilesPlaceIsReplacedAndOneOnTheWayRefused) {
  const TempFolder outside;
  WriteFileAtomically(outside.Path() / "target", "mine");
  fs::create_directories(folder / "in");
  fs::create_symlink(outside.Path() / "target", folder / "in/file");
  fs::create_directory_symlink(outside.Path(), folder / "in/way");

  WriteFileBelow(folder, "in/file", "new");
  EXPECT_FALSE(fs::is_symlink(folder / "in/file"));
  EXPECT_EQ(ReadFile(folder / "in/file"), "new");
  EXPECT_EQ(LinkOnTheWay(folder, "in/way/file"), folder / "in/way");
  EXPECT_EQ(LinkOnTheWay(folder, "in/way"), std::nullopt);
  for (const auto& write : std::initializer_list<std::function<void()>>{
           [&] { WriteFileBelow(folder, "in/way/file", "x"); },
           [&] { LinkFileBelow(folder, "in/way/file", folder / "in/file"); }}) {
    try {
      write();
      ADD_FAILURE() << "written through a link";
    } catch (const fs::filesystem_error& error) {
      EXPECT_TRUE(IsLinkRefusal(error));
    }
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(outside.Path()), {}), 1);
  EXPECT_EQ(ReadFile(outside.Path() / "target"), "mine");
}

TEST_F(StorageTest, ALinkedFileIsTheSourceItselfAndIsReplacedOnlyByARename) {
  const fs::path source = folder / "package/archive";
  WriteFileAtomically(source, "packaged");
  // Twice, as a copy cut off by the end of the process is made again.
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(LinkFileBelow(folder, "device/archive", source));
  }
  EXPECT_TRUE(fs::equivalent(folder / "device/archive", source));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder / "device"), {}), 1);

  WriteFileBelow(folder, "device/archive", "updated");
  EXPECT_EQ(ReadFile(source), "packaged");
  EXPECT_EQ(ReadFile(folder / "device/archive"), "updated");
}

TEST_F(StorageTest, NoLinkIsMadeAcrossFilesystemsAndNothingChanges) {
  const fs::path other = "/dev/shm";
  struct stat here{};
  struct stat there{};
  if (stat(folder.c_str(), &here) != 0 || stat(other.c_str(), &there) != 0 ||
      here.st_dev == there.st_dev) {
    GTEST_SKIP() << other << " is not a filesystem of its own here";
  }
  const fs::path source = other / ("tavrel-" + std::to_string(getpid()));
  WriteFileAtomically(source, "packaged");
  WriteFileAtomically(folder / "archive", "old");
  EXPECT_FALSE(LinkFileBelow(folder, "archive", source));
  fs::remove(source);
  EXPECT_EQ(ReadFile(folder / "archive"), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1);
}

}  // namespace
}  // namespace Engine
