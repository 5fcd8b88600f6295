#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <sstream>
#include <thread>

#include "engine/kit/global.h"
#include "engine/storage/drafts.h"
#include "engine/storage/files.h"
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

// When `process` started, as its stat line says: the field after the 19 that follow its name.
unsigned long long StartOf(pid_t process) {
  const std::string line = ReadFile(fmt::format("/proc/{}/stat", process)).value();
  std::istringstream fields(line.substr(line.rfind(')') + 1));
  std::string field;
  for (int skipped = 0; skipped < 19; ++skipped) {
    fields >> field;
  }
  unsigned long long start = 0;
  fields >> start;
  return start;
}

// A second game on the same folder, which runs until it is told to end.
class OtherProcess {
 public:
  OtherProcess() {
    int ends[2];
    EXPECT_EQ(pipe(ends), 0);
    id = fork();
    if (id == 0) {
      close(ends[1]);
      char byte = 0;
      _exit(static_cast<int>(read(ends[0], &byte, 1)));
    }
    close(ends[0]);
    toEnd = ends[1];
  }
  OtherProcess(const OtherProcess&) = delete;
  OtherProcess& operator=(const OtherProcess&) = delete;
  ~OtherProcess() { End(); }

  pid_t Id() const { return id; }

  void End() {
    if (toEnd >= 0) {
      close(std::exchange(toEnd, -1));
      waitpid(id, nullptr, 0);
    }
  }

 private:
  pid_t id = -1;
  int toEnd = -1;
};

// The second game starts while the first one's first-run copy has linked a packaged file as a
// draft, which carries that file's date, and has not yet renamed it.
TEST_F(StorageTest, ADraftIsKeptWhileItsWriterRunsHoweverOldItLooks) {
  OtherProcess other;
  const fs::path packaged = folder / "packaged/archive";
  WriteFileAtomically(packaged, "archive");
  fs::last_write_time(packaged, fs::file_time_type::clock::now() - std::chrono::days(30));
  const auto draftOf = [&](pid_t process, unsigned long long start) {
    return folder / "Android/Art" / fmt::format(".draft-{}-{}-3", process, start);
  };
  const fs::path ofTheOther = draftOf(other.Id(), StartOf(other.Id()));
  const fs::path ofThisOne = draftOf(getpid(), StartOf(getpid()));
  // A process that has the id of one that ended.
  const fs::path ofAnEndedOne = draftOf(other.Id(), StartOf(other.Id()) + 1);
  fs::create_directories(ofTheOther.parent_path());
  for (const fs::path& draft : {ofTheOther, ofThisOne, ofAnEndedOne}) {
    fs::create_hard_link(packaged, draft);
  }

  RemoveDrafts(folder);
  EXPECT_TRUE(fs::exists(ofTheOther));
  EXPECT_TRUE(fs::exists(ofThisOne));
  EXPECT_FALSE(fs::exists(ofAnEndedOne));

  other.End();
  RemoveDrafts(folder);
  EXPECT_FALSE(fs::exists(ofTheOther));
  EXPECT_TRUE(fs::exists(ofThisOne));
  EXPECT_EQ(ReadFile(packaged), "archive");
}

// A second game in a process-id namespace of its own, with its own /proc, as a sandbox or a
// container runs it, which holds a draft in `folder` until it is told to end, and then ends as a
// kill would end it, leaving the draft.
class WriterInItsOwnNamespace {
 public:
  explicit WriterInItsOwnNamespace(const fs::path& folder) {
    int toEnd[2];
    int ready[2];
    EXPECT_EQ(pipe(toEnd), 0);
    EXPECT_EQ(pipe(ready), 0);
    id = fork();
    if (id == 0) {
      close(toEnd[1]);
      close(ready[0]);
      _exit(RunWriter(folder, toEnd[0], ready[1]));
    }
    close(toEnd[0]);
    close(ready[1]);
    this->toEnd = toEnd[1];
    char answer = 0;
    if (read(ready[0], &answer, 1) == 1) {
      isRefused = answer == 'R';
      draft = folder / ReadName(ready[0]);
    }
    close(ready[0]);
  }
  WriterInItsOwnNamespace(const WriterInItsOwnNamespace&) = delete;
  WriterInItsOwnNamespace& operator=(const WriterInItsOwnNamespace&) = delete;
  ~WriterInItsOwnNamespace() { End(); }

  bool IsRefused() const { return isRefused; }
  const fs::path& Draft() const { return draft; }

  void End() {
    if (toEnd >= 0) {
      close(std::exchange(toEnd, -1));
      waitpid(id, nullptr, 0);
    }
  }

 private:
  static std::string ReadName(int from) {
    std::string name;
    char byte = 0;
    while (read(from, &byte, 1) == 1) {
      name += byte;
    }
    return name;
  }

  // In the child: the writer is the first process of a new namespace, and mounts its own /proc.
  static int RunWriter(const fs::path& folder, int toEnd, int ready) {
    if (unshare(CLONE_NEWPID | CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      return static_cast<int>(write(ready, "R", 1) != 1);
    }
    const pid_t writer = fork();
    if (writer == 0) {
      if (mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) != 0) {
        _exit(static_cast<int>(write(ready, "R", 1) != 1));
      }
      const std::string name = HoldDraft(folder);
      const std::string answer = "W" + name;
      if (write(ready, answer.data(), answer.size()) != static_cast<ssize_t>(answer.size())) {
        _exit(1);
      }
      close(ready);
      char byte = 0;
      _exit(static_cast<int>(read(toEnd, &byte, 1)));
    }
    close(ready);
    int status = 0;
    waitpid(writer, &status, 0);
    return 0;
  }

  // A draft as the game writes it, not yet renamed, until the process ends.
  static std::string HoldDraft(const fs::path& folder) {
    const int opened = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const auto* drafts = new DraftLock(opened);
    const std::string name = drafts->NextName();
    close(openat(opened, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    return name;
  }

  pid_t id = -1;
  int toEnd = -1;
  bool isRefused = false;
  fs::path draft;
};

TEST_F(StorageTest, ADraftIsKeptWhileItsWriterRunsInAProcessIdNamespaceOfItsOwn) {
  WriterInItsOwnNamespace other(folder);
  if (other.IsRefused()) {
    GTEST_SKIP() << "no process-id namespace can be made here";
  }
  ASSERT_FALSE(other.Draft().empty());
  RemoveDrafts(folder);
  EXPECT_TRUE(fs::exists(other.Draft()));

  other.End();
  RemoveDrafts(folder);
  EXPECT_FALSE(fs::exists(other.Draft()));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 0) << "nothing is left beside it";
}

// Another thread of this process may still rename the draft; once it has let its lock go, the
// sweep takes what is left, lock file and all.
TEST_F(StorageTest, ADraftOfThisProcessIsKeptWhileItsLockIsHeld) {
  const Descriptor opened(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  std::string name;
  {
    const DraftLock drafts(opened.Get());
    name = drafts.NextName();
    WriteFileAtomically(folder / name, "being written");
    RemoveDrafts(folder);
    EXPECT_TRUE(fs::exists(folder / name));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 2) << "the draft and its lock";
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1) << "the lock goes with it";
  RemoveDrafts(folder);
  EXPECT_TRUE(fs::is_empty(folder));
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
      {"a socket",
       [&] {
         const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{.sun_family = AF_UNIX};
         file.string().copy(address.sun_path, sizeof(address.sun_path) - 1);
         ASSERT_EQ(bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
         close(socket);
       }},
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

TEST_F(StorageTest, APreferenceThatCannotBeWrittenHoldsForTheRun) {
  WriteFileAtomically(folder / "file", "");
  Folders::SetWritable(folder / "file");
  Preferences::SetInt("Volume", 5);
  EXPECT_EQ(Preferences::GetInt("Volume"), 5);
  ASSERT_TRUE(Preferences::WaitForWrites(std::chrono::seconds(10)));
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
