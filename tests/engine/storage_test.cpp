#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "engine/background/background.h"
#include "engine/console.h"
#include "engine/kit/global.h"
#include "engine/storage/drafts.h"
#include "engine/storage/files.h"
#include "engine/storage/folder_lock.h"
#include "engine/storage/mapped_file.h"
#include "engine/storage/preferences.h"
#include "engine/storage/temp_folder.h"
#include "support/engine_test.h"
#include "support/held_workers.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

class StorageTest : public Testing::EngineTest {
 protected:
  void Restart() {
    ASSERT_TRUE(Testing::LetTheWritesLand());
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

// With the folder kept to one game, no writer of another process can be alive: what any writer
// left is swept, in any form that this version or an older one named it.
TEST_F(StorageTest, TheSweepRemovesEveryDraftWhateverItsName) {
  const std::string ofThisProcess = fmt::format(".draft-{}-7", getpid());
  const std::vector<fs::path> leftOver = {
      folder / fmt::format(".draft-{}-1", kNoProcess),
      folder / "Android/Art" / ofThisProcess,
      folder / fmt::format(".draft-{}-{}-3", getpid(), 12345),
      folder / fmt::format(".draft-{}-0123456789abcdef-2", kNoProcess),
      folder / fmt::format(".draft-{}-0123456789abcdef.lock", kNoProcess),
      folder / ".draft-x",
  };
  for (const fs::path& draft : leftOver) {
    WriteFileAtomically(draft, "cut off");
  }
  // A linked draft of the first-run copy, which carries the packaged file's date.
  const fs::path packaged = folder / "packaged/archive";
  WriteFileAtomically(packaged, "archive");
  fs::last_write_time(packaged, fs::file_time_type::clock::now() - std::chrono::days(30));
  fs::create_hard_link(packaged, folder / "Android" / ofThisProcess);
  const std::vector<fs::path> kept = {folder / "credentials.key", folder / "draft-1",
                                      folder / ".drafty"};
  for (const fs::path& file : kept) {
    WriteFileAtomically(file, "kept");
  }

  RemoveDrafts(folder);
  for (const fs::path& draft : leftOver) {
    EXPECT_FALSE(fs::exists(draft)) << draft;
  }
  EXPECT_FALSE(fs::exists(folder / "Android" / ofThisProcess));
  EXPECT_EQ(ReadFile(packaged), "archive");
  for (const fs::path& file : kept) {
    EXPECT_EQ(ReadFile(file), "kept") << file;
  }
}

// Another thread of this process is between its draft and the rename: the sweep passes over that
// draft, however it is named, and takes it once its writer has let the name go.
TEST_F(StorageTest, ADraftThatThisProcessMayStillRenameIsKept) {
  std::string name;
  {
    const DraftName draft;
    name = draft.Get();
    ASSERT_TRUE(name.starts_with(".draft-"));
    EXPECT_NE(DraftName().Get(), name);
    WriteFileAtomically(folder / "sub" / name, "being written");
    RemoveDrafts(folder);
    EXPECT_EQ(ReadFile(folder / "sub" / name), "being written");
  }
  RemoveDrafts(folder);
  EXPECT_FALSE(fs::exists(folder / "sub" / name));
}

// Where the folder's filesystem gives no locks, another game may be writing there: its drafts are
// recent, the linked ones too whatever the date of the file they name, and stay.
TEST_F(StorageTest, WhereAnotherGameMayWriteTheSweepLeavesRecentDrafts) {
  const fs::path packaged = folder / "packaged/archive";
  WriteFileAtomically(packaged, "archive");
  fs::last_write_time(packaged, fs::file_time_type::clock::now() - std::chrono::days(30));
  const fs::path linked = folder / fmt::format(".draft-{}-1", kNoProcess);
  const fs::path written = folder / "sub" / fmt::format(".draft-{}-2", kNoProcess);
  fs::create_hard_link(packaged, linked);
  WriteFileAtomically(written, "being written");
  fs::last_write_time(written, fs::file_time_type::clock::now() - std::chrono::days(30));

  AllowForOtherWriters(true);
  RemoveDrafts(folder);
  AllowForOtherWriters(false);
  EXPECT_TRUE(fs::exists(linked));
  EXPECT_EQ(ReadFile(written), "being written");
  RemoveDrafts(folder);
  EXPECT_FALSE(fs::exists(linked));
  EXPECT_FALSE(fs::exists(written));
}

// Writers on several threads, and a sweep that runs all the while: no write loses its draft, and
// nothing is left beside the files.
TEST_F(StorageTest, NoWriteLosesItsDraftToASweepThatRunsMeanwhile) {
  constexpr int kWriters = 4;
  constexpr int kWrites = 100;
  std::atomic<bool> isDone = false;
  std::atomic<int> failures = 0;
  std::thread sweep([&] {
    while (!isDone) {
      RemoveDrafts(folder);
    }
  });
  std::vector<std::thread> writers;
  for (int writer = 0; writer < kWriters; ++writer) {
    writers.emplace_back([&, writer] {
      for (int write = 0; write < kWrites; ++write) {
        try {
          WriteFileAtomically(folder / "sub" / std::to_string(writer), std::to_string(write));
        } catch (const fs::filesystem_error&) {
          ++failures;
        }
      }
    });
  }
  for (std::thread& writer : writers) {
    writer.join();
  }
  isDone = true;
  sweep.join();
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(std::distance(fs::recursive_directory_iterator(folder), {}), kWriters + 1);
}

// What a player or another program may leave in a file's place: nothing waits for it, and where
// the game writes the file it takes the place again.
TEST_F(StorageTest, WhatIsNotARegularFileReadsAsMissingWithoutWaiting) {
  const fs::path file = folder / "preferences.json";
  const std::vector<std::pair<std::string, std::function<void()>>> inThePlace = {
      {"a FIFO", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }},
      {"a link to a device", [&] { fs::create_symlink("/dev/zero", file); }},
      {"a socket", [&] { Testing::PlaceASocket(file); }},
      {"a folder", [&] { fs::create_directory(file); }},
  };
  for (const auto& [what, make] : inThePlace) {
    make();
    log.clear();
    EXPECT_EQ(ReadFile(file), std::nullopt) << what;
    EXPECT_EQ(MappedFile(file).Bytes(), "") << what;
    EXPECT_TRUE(std::ranges::any_of(log, [](const auto& entry) {
      return entry.text.find("not a regular file") != std::string::npos;
    })) << what;
    fs::remove_all(file);
  }
  // Teardown takes the log's sink.
  for (const auto& [what, make] : inThePlace) {
    make();
    Restart();
    EXPECT_EQ(Preferences::GetInt("Volume", 3), 3) << what;
    if (what != "a folder") {
      Preferences::SetInt("Volume", 5);
      Restart();
      EXPECT_EQ(Preferences::GetInt("Volume"), 5) << what;
    }
    fs::remove_all(file);
  }
}

// A sub-folder with a lock file of its own is another game's folder (one given `--data` inside
// this one), whose writers may be alive: neither the start's sweep nor the update's, which sweeps
// the Android folder, takes its drafts, however deep they lie. Beside it, the sweep goes on.
TEST_F(StorageTest, TheSweepLeavesTheDraftsOfAnotherGamesFolderBelowIt) {
  const std::string draft = fmt::format(".draft-{}-1", kNoProcess);
  const fs::path other = folder / "Android/other";
  // One held by a live game, one whose game has ended: both are that game's to sweep.
  fs::create_directories(folder / "Android/held");
  ASSERT_EQ(LockFolderUntilTheEnd(folder / "Android/held").outcome, FolderLockOutcome::Held);
  WriteFileAtomically(other / kFolderLockName, "");
  const std::vector<fs::path> kept = {other / draft, other / "Android/Art" / draft,
                                      folder / "Android/held" / draft};
  const std::vector<fs::path> swept = {folder / draft, folder / "Android" / draft,
                                       folder / "Android/Art" / draft,
                                       folder / "Android/other-not" / draft};
  for (const fs::path& file : kept) {
    WriteFileAtomically(file, "another game's");
  }
  for (const fs::path& file : swept) {
    WriteFileAtomically(file, "cut off");
  }
  WriteFileAtomically(folder / "Android/other-not" / kFolderLockName / "file", "not a lock file");

  RemoveDrafts(folder);
  RemoveDrafts(folder / "Android");
  for (const fs::path& file : kept) {
    EXPECT_EQ(ReadFile(file), "another game's") << file;
  }
  for (const fs::path& file : swept) {
    EXPECT_FALSE(fs::exists(file)) << file;
  }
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

// A file that the system will not read (here a link that leads round in a circle) may still be
// the player's: this run goes without it, and leaves it as it is.
TEST_F(StorageTest, PreferencesThatCannotBeReadAreLeftAsTheyAre) {
  const fs::path file = folder / "preferences.json";
  fs::create_symlink("preferences.json", file);
  Restart();
  EXPECT_FALSE(Preferences::Has("Volume"));
  Preferences::SetInt("Volume", 5);
  EXPECT_EQ(Preferences::GetInt("Volume"), 5);
  ASSERT_TRUE(Preferences::WaitForWrites(std::chrono::seconds(10)));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file)));
}

// A sparse file of a terabyte, far larger than memory, or false where the filesystem refuses one.
bool MakeLargerThanMemory(const fs::path& file) {
  constexpr uintmax_t kTerabyte = uintmax_t{1} << 40;
  std::error_code error;
  WriteFileAtomically(file, "");
  fs::resize_file(file, kTerabyte, error);
  return !error;
}

TEST_F(StorageTest, AWholeFileReadStopsAtItsBoundAndTellsATooLargeFileFromAMissingOne) {
  const fs::path ten = folder / "ten";
  WriteFileAtomically(ten, "0123456789");
  EXPECT_EQ(ReadFileWithin(ten, 10).status, ReadStatus::Read);
  EXPECT_EQ(ReadFileWithin(ten, 10).bytes, "0123456789");
  EXPECT_EQ(ReadFileWithin(ten, 9).status, ReadStatus::TooLarge);
  EXPECT_EQ(ReadFile(ten, 9), std::nullopt);
  EXPECT_EQ(ReadFileWithin(folder / "missing", 9).status, ReadStatus::Missing);
  // A file of the system says that it is empty, and is larger once read.
  EXPECT_EQ(ReadFileWithin("/proc/self/status", 100).status, ReadStatus::TooLarge);
  EXPECT_EQ(ReadFileWithin("/proc/self/status", kMostFileBytes).status, ReadStatus::Read);

  const fs::path huge = folder / "huge";
  if (!MakeLargerThanMemory(huge)) {
    GTEST_SKIP() << "no sparse file of a terabyte here";
  }
  EXPECT_EQ(ReadFileWithin(huge, kMostFileBytes).status, ReadStatus::TooLarge);
  EXPECT_EQ(ReadFile(huge), std::nullopt);
  EXPECT_TRUE(std::ranges::any_of(log, [&](const Testing::LogEntry& entry) {
    return entry.text.starts_with(huge.string() + " holds more than");
  }));
}

TEST_F(StorageTest, PreferencesLargerThanMemoryAreDamagedAndTheNextSaveReplacesThem) {
  if (!MakeLargerThanMemory(folder / "preferences.json")) {
    GTEST_SKIP() << "no sparse file of a terabyte here";
  }
  Restart();
  EXPECT_FALSE(Preferences::Has("Volume"));
  Preferences::SetInt("Volume", 5);
  Restart();
  EXPECT_LT(fs::file_size(folder / "preferences.json"), 100);
  EXPECT_EQ(Preferences::GetInt("Volume"), 5);
}

// A change returns before its write, which the disk may hold up; the writes keep their order,
// and the last one wins.
TEST_F(StorageTest, PreferencesAreWrittenOffTheGamesThreadAndTheLastWriteWins) {
  Preferences::SetInt("Volume", 1);
  ASSERT_TRUE(Preferences::WaitForWrites(std::chrono::seconds(10)));
  const std::optional<std::string> before = ReadFile(folder / "preferences.json");
  {
    Testing::HeldWorkers held;
    ASSERT_TRUE(held.AreAllHeld());
    for (int volume = 2; volume <= 5; ++volume) {
      Preferences::SetInt("Volume", volume);
    }
    Preferences::SetText("Name", "last");
    EXPECT_EQ(ReadFile(folder / "preferences.json"), before) << "a change waited for its write";
  }
  ASSERT_TRUE(Preferences::WaitForWrites(std::chrono::seconds(10)));
  Restart();
  EXPECT_EQ(Preferences::GetInt("Volume"), 5);
  EXPECT_EQ(Preferences::GetText("Name"), "last");
}

// The first use waits for the file's reading half a second at most, whether every worker is held
// (as by a stalled disk) or no thread can be had; then this run plays without the preferences and
// writes nothing over the file.
TEST_F(StorageTest, PreferencesNotReadInTimeAreLeftAsTheyAre) {
  const fs::path file = folder / "preferences.json";
  const std::string kept = R"({"Volume": 3})";
  struct Case {
    const char* name;
    std::function<std::function<void()>()> hold;  // gives what lets go
  };
  const Case cases[] = {
      {"every worker held",
       [] {
         auto held = std::make_shared<Testing::HeldWorkers>();
         EXPECT_TRUE(held->AreAllHeld());
         return [held] { held->Release(); };
       }},
      {"no thread",
       [] {
         Background::Detail::RefuseThreads(true);
         return [] { Background::Detail::RefuseThreads(false); };
       }},
  };
  for (const Case& held : cases) {
    SCOPED_TRACE(held.name);
    WriteFileAtomically(file, kept);
    Restart();
    // Teardown gave the fixture's log back.
    Console::SetSink([this](LogLevel level, std::string_view text) {
      log.push_back({level, std::string(text)});
    });
    const std::function<void()> letGo = held.hold();
    Preferences::StartReading();
    const auto asked = std::chrono::steady_clock::now();
    EXPECT_FALSE(Preferences::Has("Volume"));
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(2));
    Preferences::SetInt("Volume", 5);
    EXPECT_EQ(Preferences::GetInt("Volume"), 5);
    letGo();
    ASSERT_TRUE(Preferences::WaitForWrites(std::chrono::seconds(10)));
    EXPECT_EQ(ReadFile(file), kept);
    EXPECT_TRUE(std::ranges::any_of(log, [&](const Testing::LogEntry& entry) {
      return entry.text.starts_with(file.string() + " was not read within");
    }));
  }
  Restart();
  EXPECT_EQ(Preferences::GetInt("Volume"), 3);
}

// A setting whose write the end gives up on (every worker held, as by a stalled disk) is named in
// the log, not only counted as a job.
TEST_F(StorageTest, ASettingWhoseWriteTheEndGivesUpIsNamedInTheLog) {
  Preferences::SetInt("Volume", 3);
  ASSERT_TRUE(Preferences::WaitForWrites(std::chrono::seconds(10)));
  Testing::HeldWorkers held;
  ASSERT_TRUE(held.AreAllHeld());
  Preferences::SetInt("Volume", 5);
  Preferences::SetText("Name", "last");
  Teardown();
  EXPECT_TRUE(std::ranges::any_of(log, [](const Testing::LogEntry& entry) {
    return entry.text.starts_with("the settings Name, Volume were not saved");
  }));
  held.Release();
}

// Where no thread can be had, a change waits for one: the game's thread never writes the file,
// which a stalled disk could hold.
TEST_F(StorageTest, APreferenceIsNeverWrittenOnTheGamesThread) {
  const fs::path file = folder / "preferences.json";
  Preferences::SetInt("Volume", 3);
  ASSERT_TRUE(Preferences::WaitForWrites(std::chrono::seconds(10)));
  const std::optional<std::string> before = ReadFile(file);
  Background::Detail::RefuseThreads(true);
  Preferences::SetInt("Volume", 5);
  Preferences::SetInt("Volume", 6);
  EXPECT_EQ(ReadFile(file), before);
  Background::Detail::RefuseThreads(false);
  Preferences::SetInt("Volume", 7);
  ASSERT_TRUE(Preferences::WaitForWrites(std::chrono::seconds(10)));
  Restart();
  EXPECT_EQ(Preferences::GetInt("Volume"), 7);
}

TEST_F(StorageTest, APreferenceThatCannotBeWrittenHoldsForTheRun) {
  WriteFileAtomically(folder / "file", "");
  Folders::SetWritable(folder / "file");
  Preferences::SetInt("Volume", 5);
  EXPECT_EQ(Preferences::GetInt("Volume"), 5);
  ASSERT_TRUE(Preferences::WaitForWrites(std::chrono::seconds(10)));
  EXPECT_EQ(TakeErrors().size(), 1);
}

// A file that lies where a rename goes, even one that came after a look, is never replaced.
TEST_F(StorageTest, ARenameUnlessTakenLeavesWhatLiesAtItsNameAlone) {
  WriteFileAtomically(folder / "from", "moved");
  WriteFileAtomically(folder / "planted", "planted");
  EXPECT_EQ(RenameUnlessTaken(folder / "from", folder / "planted"), std::errc::file_exists);
  EXPECT_EQ(ReadFile(folder / "planted"), "planted");
  EXPECT_EQ(ReadFile(folder / "from"), "moved");
  EXPECT_FALSE(RenameUnlessTaken(folder / "from", folder / "free"));
  EXPECT_EQ(ReadFile(folder / "free"), "moved");
  EXPECT_FALSE(fs::exists(folder / "from"));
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
