// The rules of a run. Whole starts over HTTP are in tests/app.
#include <sys/stat.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "core/kw_debug.h"
#include "core/text/json_helper.h"
#include "engine/background/background.h"
#include "engine/kit/global.h"
#include "engine/scene/node.h"
#include "engine/storage/files.h"
#include "engine/web/web.h"
#include "shell/files/file_helper.h"
#include "shell/ienumerator_tool.h"
#include "shell/update/version_contorller.h"
#include "standin/http/http_server.h"
#include "support/engine_test.h"
#include "support/held_workers.h"

namespace KwFramework {

void PrintTo(const UpdateProgress& report, std::ostream* out) {
  *out << report.index << " of " << report.last << ", " << report.done << " of " << report.total
       << " KiB, " << report.time;
}

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

std::string PathsOf(const std::vector<AssetItem>& items) {
  std::string paths;
  for (const AssetItem& item : items) {
    paths += item.LocalPath;
  }
  return paths;
}

const std::string kContent = "content";
const std::string kContentHash = FileHelper::GetHash(kContent);

// Frames, with the longest that one took on the wall.
struct FramesRun {
  double longestSeconds = 0;
  int count = 0;
};

class UpdateTest : public Testing::EngineTest {
 protected:
  UpdateTest() {
    Folders::SetPackaged(packaged.Path());
    Folders::SetWritable(device.Path());
    Node::Create("KwFrame").Add<IEnumeratorTool>();
  }

  void Package(const std::vector<AssetItem>& items) {
    FileHelper::WriteAllText(packaged.Path() / "Android" / kContentHash, kContent);
    FileHelper::WriteAllText(AssetConfig::PathBelow(packaged.Path().string()),
                             JsonHelper::ToJson(AssetConfig{"Android", 1, "T", items}));
  }

  std::vector<UpdateProgress> Copy(const std::vector<AssetItem>& items) {
    Package(items);
    std::vector<UpdateProgress> reports;
    VersionContorller::StartUnZip([&](const UpdateProgress& report) { reports.push_back(report); },
                                  [](const std::string& error) { FAIL() << error; });
    RunFramesUntil([&] { return !reports.empty() && reports.back().IsComplete(); });
    return reports;
  }

  // The copy's files are read and written on worker threads, which a loaded machine may keep
  // waiting: frames run until `isDone`, for seconds of the wall at most.
  void RunFramesUntil(const std::function<bool()>& isDone) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!isDone() && std::chrono::steady_clock::now() < end) {
      RunFrames(1);
    }
  }

  // Packaged files of contents of their own, each listed at "read/N".
  std::vector<AssetItem> PackageFiles(int count) {
    std::vector<AssetItem> items;
    for (int i = 0; i < count; ++i) {
      const std::string content = "content " + std::to_string(i);
      const std::string hash = FileHelper::GetHash(content);
      FileHelper::WriteAllText(packaged.Path() / "Android" / hash, content);
      items.push_back({hash, "read/" + std::to_string(i), 1});
    }
    FileHelper::WriteAllText(AssetConfig::PathBelow(packaged.Path().string()),
                             JsonHelper::ToJson(AssetConfig{"Android", 1, "T", items}));
    return items;
  }

  // Frames that hear the file server's answers too, until `isDone`, for seconds of the wall at
  // most.
  FramesRun RunServedFramesUntil(const std::function<bool()>& isDone) {
    FramesRun run;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!isDone() && std::chrono::steady_clock::now() < end) {
      const auto start = std::chrono::steady_clock::now();
      RunFrames(1);
      Web::Settle();
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      run.longestSeconds = std::max(run.longestSeconds, took.count());
      ++run.count;
    }
    return run;
  }

  FramesRun RunFramesFor(std::chrono::milliseconds wall) {
    FramesRun run;
    const auto end = std::chrono::steady_clock::now() + wall;
    while (std::chrono::steady_clock::now() < end) {
      const auto start = std::chrono::steady_clock::now();
      RunFrames(1);
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      run.longestSeconds = std::max(run.longestSeconds, took.count());
      ++run.count;
      // A frame of the device lasts a refresh; these would otherwise be millions.
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return run;
  }

  Testing::TempFolder packaged;
  Testing::TempFolder device;
};

TEST_F(UpdateTest, FetchesWhatIsNewChangedOrMovedAndRepairsWhatIsLostOrDamaged) {
  using VersionContorller::CompareVersionConfig;
  const std::string a = FileHelper::GetHash("");
  AssetConfig local{
      "Android", 1, "", {{a, "a"}, {"2", "b"}, {"3", "x"}, {"5", "e"}, {kContentHash, "f"}}};
  const AssetConfig server{
      "Android",
      1,
      "",
      {{a, "a"}, {"9", "b"}, {"3", "c"}, {"4", "d"}, {"5", "e"}, {kContentHash, "f"}}};
  FileHelper::WriteAllText(device.Path() / "Android/a", "");
  FileHelper::WriteAllText(device.Path() / "Android/f", "Content");

  EXPECT_EQ(PathsOf(CompareVersionConfig(local, server)), "bcd");
  EXPECT_EQ(PathsOf(VersionContorller::Repair(local, server, device.Path())), "bcdef");
  FileHelper::WriteAllText(device.Path() / "Android/f", kContent);
  EXPECT_EQ(PathsOf(VersionContorller::Repair(local, server, device.Path())), "bcde");
  EXPECT_EQ(PathsOf(CompareVersionConfig(std::nullopt, server)), "abcdef");
  local.Platfrom = "iOS";
  EXPECT_EQ(PathsOf(VersionContorller::Repair(local, server, device.Path())), "");
}

TEST_F(UpdateTest, OnlyTheLastReportIsComplete) {
  using Report = UpdateProgress;
  EXPECT_THAT(Copy({}), ElementsAre(Report{1, 1, 0, 0, "T"}));
  EXPECT_FALSE(VersionContorller::IsPersistentDataPathHasConfig(device.Path()));

  EXPECT_THAT(Copy({{kContentHash, "a", 5}}),
              ElementsAre(Report{0, 1, 0, 5, "T"}, Report{0, 0, 5, 5, "T"}));
  EXPECT_THAT(
      Copy({{kContentHash, "a", 5}, {kContentHash, "deep/er/b", -2}}),
      ElementsAre(Report{0, 2, 0, 5, "T"}, Report{0, 1, 5, 5, "T"}, Report{1, 1, 3, 5, "T"}));
  EXPECT_EQ(FileHelper::GetHashFromFile(device.Path() / "Android/deep/er/b"), kContentHash);
  EXPECT_EQ(FileHelper::GetHashFromFile(device.Path() / "absent"), "null");
}

// Each frame takes the files that the readers have put on the device by then, in the list's order.
TEST_F(UpdateTest, TheFirstRunCopiesManyFilesAFrame) {
  constexpr int kFiles = 200;
  std::vector<AssetItem> items;
  std::vector<UpdateProgress> expected{{0, kFiles, 0, kFiles, "T"}};
  for (int i = 0; i < kFiles; ++i) {
    items.push_back({kContentHash, "many/" + std::to_string(i), 1});
    expected.push_back({i, kFiles - 1, i + 1, kFiles, "T"});
  }
  Package(items);
  // The reports of each frame.
  std::vector<std::vector<UpdateProgress>> frames;
  VersionContorller::StartUnZip(
      [&](const UpdateProgress& report) { frames.back().push_back(report); },
      [](const std::string& error) { FAIL() << error; });
  const auto isComplete = [&] {
    return !frames.empty() && !frames.back().empty() && frames.back().back().IsComplete();
  };
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!isComplete() && std::chrono::steady_clock::now() < end) {
    frames.emplace_back();
    RunFrames(1);
  }

  const auto first =
      std::ranges::find_if(frames, [](const auto& reports) { return !reports.empty(); });
  ASSERT_NE(first, frames.end());
  std::vector<UpdateProgress> reports;
  for (auto frame = first; frame != frames.end(); ++frame) {
    reports.insert(reports.end(), frame->begin(), frame->end());
  }
  EXPECT_EQ(reports, expected);
  // The report of the plan has a frame of its own, so that the bar is seen to start.
  EXPECT_EQ(first->size(), 1);
  EXPECT_LT(frames.end() - first, kFiles / 4);
  EXPECT_EQ(FileHelper::GetHashFromFile(device.Path() / "Android/many/199"), kContentHash);
  EXPECT_TRUE(VersionContorller::IsPersistentDataPathHasConfig(device.Path()));
}

TEST_F(UpdateTest, AFirstRunCopyWhosePackagedBytesDifferFromTheListAndNoServerStopsThere) {
  FileHelper::WriteAllText(packaged.Path() / "Android" / kContentHash, "changed");
  FileHelper::WriteAllText(
      AssetConfig::PathBelow(packaged.Path().string()),
      JsonHelper::ToJson(AssetConfig{"Android", 1, "T", {{kContentHash, "a"}}}));
  std::vector<std::string> errors;
  VersionContorller::StartUnZip([](const UpdateProgress&) {},
                                [&](const std::string& error) { errors.push_back(error); });
  RunFramesUntil([&] { return !errors.empty(); });
  VersionContorller::ForgetProgress();

  EXPECT_THAT(errors, ElementsAre(testing::AllOf(testing::StartsWith("安装已损坏"),
                                                 testing::HasSubstr("\na ("))));
  EXPECT_FALSE(fs::exists(device.Path() / "Android/a"));
  EXPECT_FALSE(VersionContorller::IsPersistentDataPathHasConfig(device.Path()));
}

TEST_F(UpdateTest, NoFrameWaitsForTheCheckOfTheDevicesFiles) {
  const std::string versions =
      JsonHelper::ToJson(AssetConfig{"Android", 1, "T", {{kContentHash, "a", 5}}});
  FileHelper::WriteAllText(device.Path() / "Android/a", "damaged");
  FileHelper::WriteAllText(AssetConfig::PathBelow(device.Path().string()), versions);
  const Testing::TempFolder served;
  FileHelper::WriteAllText(AssetConfig::PathBelow(served.Path().string()), versions);
  FileHelper::WriteAllText(served.Path() / "Android" / kContentHash, kContent);
  std::recursive_mutex state;
  const Server::HttpServer server(0, served.Path(), state);
  std::vector<UpdateProgress> reports;
  const auto runFrames = [&](int count) {
    for (int i = 0; i < count; ++i) {
      RunFrames(1);
      Web::Settle();
    }
  };

  Testing::HeldWorkers held;
  ASSERT_TRUE(held.AreAllHeld());
  VersionContorller::Start(
      UpdateMode::Repair, server.Url(), device.Path(),
      [&](const UpdateProgress& report) { reports.push_back(report); },
      [](const std::string& error) { FAIL() << error; });
  // The server's list has come, and the check has not begun. On the virtual clock the frame that
  // hears the list gives the check a while on the wall, once; the frames after it do not wait.
  runFrames(10);
  EXPECT_THAT(reports, IsEmpty());

  // The check now takes its time on the wall, and the frames go on meanwhile.
  held.Release();
  for (int frame = 0; frame < 10'000 && (reports.empty() || !reports.back().IsComplete());
       ++frame) {
    runFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_THAT(reports,
              ElementsAre(UpdateProgress{0, 1, 0, 5, "T"}, UpdateProgress{0, 0, 5, 5, "T"}));
  EXPECT_EQ(ReadFile(device.Path() / "Android/a"), kContent);
}

// A sparse file of a terabyte in the place of the device's record or of a file that it lists is a
// damaged one: the update reads neither whole, fetches the file anew and replaces the record.
TEST_F(UpdateTest, AFileLargerThanMemoryOnTheDeviceIsFetchedAnew) {
  const std::string versions =
      JsonHelper::ToJson(AssetConfig{"Android", 1, "T", {{kContentHash, "a", 1}}});
  const Testing::TempFolder served;
  FileHelper::WriteAllText(AssetConfig::PathBelow(served.Path().string()), versions);
  FileHelper::WriteAllText(served.Path() / "Android" / kContentHash, kContent);
  std::recursive_mutex state;
  const Server::HttpServer server(0, served.Path(), state);
  const fs::path record = AssetConfig::PathBelow(device.Path().string());
  const fs::path file = device.Path() / "Android/a";

  for (const fs::path& huge : {record, file}) {
    SCOPED_TRACE(huge);
    FileHelper::WriteAllText(record, versions);
    FileHelper::WriteAllText(file, kContent);
    std::error_code error;
    fs::resize_file(huge, uintmax_t{1} << 40, error);
    if (error) {
      GTEST_SKIP() << "no sparse file of a terabyte here";
    }
    std::vector<UpdateProgress> reports;
    VersionContorller::Start(
        UpdateMode::Repair, server.Url(), device.Path(),
        [&](const UpdateProgress& report) { reports.push_back(report); },
        [](const std::string& error) { FAIL() << error; });
    for (int frame = 0; frame < 1000 && (reports.empty() || !reports.back().IsComplete());
         ++frame) {
      RunFrames(1);
      Web::Settle();
    }
    EXPECT_THAT(reports,
                ElementsAre(UpdateProgress{0, 1, 0, 1, "T"}, UpdateProgress{0, 0, 1, 1, "T"}));
    EXPECT_EQ(ReadFile(file), kContent);
    EXPECT_EQ(ReadFile(record), versions);
    // A damaged record is an error of the log; a damaged file is only fetched again.
    EXPECT_EQ(TakeErrors().size(), huge == record ? 1 : 0);
  }
}

// Holds or fails the calls of a run on the files of the device and the package (the reading of a
// file for its digest, of a record, the writing of either, the look over a folder), and counts the
// calls made on the game's thread.
class FileCalls {
 public:
  enum class Fault { Hold, ThrowOnce };

  // `which` names the files by a piece of their path; an empty one names them all. A held call is
  // let go after `hold` at most.
  FileCalls(Fault fault, std::chrono::milliseconds hold, std::string which = {})
      : state(std::make_shared<State>()) {
    VersionContorller::OnFileCall([state = state, fault, hold, which = std::move(which),
                                   game = std::this_thread::get_id()](const std::string& file) {
      if (file.find(which) == std::string::npos) {
        return;
      }
      std::unique_lock lock(state->mutex);
      ++state->calls;
      state->callsOnTheGamesThread += std::this_thread::get_id() == game ? 1 : 0;
      state->changed.notify_all();
      if (fault == Fault::ThrowOnce) {
        if (state->calls == 1) {
          throw 1;  // not even a std::exception
        }
        return;
      }
      state->changed.wait_for(lock, hold, [&] { return state->isLetGo; });
    });
  }
  FileCalls(const FileCalls&) = delete;
  ~FileCalls() {
    LetGo();
    VersionContorller::OnFileCall({});
  }

  // Calls that have begun.
  size_t Calls() const {
    const std::scoped_lock lock(state->mutex);
    return state->calls;
  }

  size_t CallsOnTheGamesThread() const {
    const std::scoped_lock lock(state->mutex);
    return state->callsOnTheGamesThread;
  }

  bool WaitForCalls(size_t count) const {
    std::unique_lock lock(state->mutex);
    return state->changed.wait_for(lock, std::chrono::seconds(20),
                                   [&] { return state->calls >= count; });
  }

  void LetGo() {
    {
      const std::scoped_lock lock(state->mutex);
      state->isLetGo = true;
    }
    state->changed.notify_all();
  }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable changed;
    size_t calls = 0;
    size_t callsOnTheGamesThread = 0;
    bool isLetGo = false;
  };

  std::shared_ptr<State> state;
};

// The check of the device's files stops between files when teardown asks: the files being read
// are finished, the rest left, and nothing is left behind.
TEST_F(UpdateTest, TheCheckOfTheDevicesFilesStopsBetweenFilesAtTeardown) {
  constexpr size_t kFiles = 80;
  // Far shorter than teardown's patience; all the files would take seconds.
  constexpr auto kEachFile = std::chrono::milliseconds(100);
  std::vector<AssetItem> items;
  for (size_t i = 0; i < kFiles; ++i) {
    items.push_back({kContentHash, "many/" + std::to_string(i), 1});
  }
  FileHelper::WriteAllText(AssetConfig::PathBelow(device.Path().string()),
                           JsonHelper::ToJson(AssetConfig{"Android", 1, "T", items}));
  FileCalls calls(FileCalls::Fault::Hold, kEachFile);
  VersionContorller::Start(
      UpdateMode::Repair, "http://127.0.0.1:1", device.Path(), [](const UpdateProgress&) {},
      [](const std::string&) {});
  ASSERT_TRUE(calls.WaitForCalls(2));

  const auto start = std::chrono::steady_clock::now();
  Teardown();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_LT(calls.Calls(), kFiles / 2);
  EXPECT_FALSE(std::ranges::any_of(log, [](const auto& entry) {
    return entry.text.find("did not stop in time") != std::string::npos;
  }));
}

// While the reader of one packaged file is held, or every worker is, the copy's frames go on: the
// game's thread reads nothing of the package and waits for nothing, the bar moves as far as the
// readers have gone, and the copy completes once they are let go.
TEST_F(UpdateTest, TheCopysFramesGoOnWhileItsReadersAreHeld) {
  constexpr auto kHeld = std::chrono::seconds(2);
  // Far past a frame's worth, far short of the hold.
  constexpr double kLongestFrame = 0.5;
  for (const bool isEveryWorkerHeld : {false, true}) {
    SCOPED_TRACE(isEveryWorkerHeld ? "every worker held" : "one file's reader held");
    const std::vector<AssetItem> items = PackageFiles(8);
    constexpr size_t kHeldFile = 3;
    // Let go in the end whatever happens, so that a game's thread held there fails the test.
    FileCalls calls(FileCalls::Fault::Hold, isEveryWorkerHeld ? std::chrono::seconds(0) : 2 * kHeld,
                    isEveryWorkerHeld ? "" : items[kHeldFile].HashName);
    std::optional<Testing::HeldWorkers> held;
    if (isEveryWorkerHeld) {
      held.emplace();
      ASSERT_TRUE(held->AreAllHeld());
    }
    std::vector<UpdateProgress> reports;
    VersionContorller::StartUnZip([&](const UpdateProgress& report) { reports.push_back(report); },
                                  [](const std::string& error) { FAIL() << error; });
    const FramesRun whileHeld = RunFramesFor(kHeld);

    EXPECT_LT(whileHeld.longestSeconds, kLongestFrame);
    EXPECT_GT(whileHeld.count, 10);
    EXPECT_EQ(calls.CallsOnTheGamesThread(), 0);
    if (isEveryWorkerHeld) {
      EXPECT_THAT(reports, IsEmpty());
      held->Release();
    } else {
      // The files before the held one are on the device and reported.
      ASSERT_THAT(reports, Not(IsEmpty()));
      EXPECT_EQ(reports.back().index, kHeldFile - 1);
      EXPECT_FALSE(reports.back().IsComplete());
      calls.LetGo();
    }
    RunFramesUntil([&] { return !reports.empty() && reports.back().IsComplete(); });
    ASSERT_THAT(reports, Not(IsEmpty()));
    EXPECT_TRUE(reports.back().IsComplete());
    EXPECT_EQ(reports.size(), items.size() + 1);
    for (const AssetItem& item : items) {
      EXPECT_EQ(FileHelper::GetHashFromFile(device.Path() / "Android" / item.LocalPath),
                item.HashName);
    }
    EXPECT_TRUE(VersionContorller::IsPersistentDataPathHasConfig(device.Path()));
    EXPECT_EQ(calls.CallsOnTheGamesThread(), 0);
    fs::remove_all(device.Path() / "Android");
  }
}

// Where no thread can be had, the copy's jobs wait for one: the game's thread does none of their
// work meanwhile and reports nothing, and the copy completes once threads can be had again.
TEST_F(UpdateTest, TheCopyWaitsForAThreadRatherThanReadOnTheGamesThread) {
  const std::vector<AssetItem> items = PackageFiles(4);
  const FileCalls calls(FileCalls::Fault::Hold, std::chrono::milliseconds(0));
  std::vector<UpdateProgress> reports;
  Background::Detail::RefuseThreads(true);
  VersionContorller::StartUnZip([&](const UpdateProgress& report) { reports.push_back(report); },
                                [](const std::string& error) { FAIL() << error; });
  const FramesRun refused = RunFramesFor(std::chrono::milliseconds(300));
  Background::Detail::RefuseThreads(false);

  EXPECT_GT(refused.count, 10);
  EXPECT_EQ(calls.Calls(), 0);
  EXPECT_THAT(reports, IsEmpty());
  RunFramesUntil([&] { return !reports.empty() && reports.back().IsComplete(); });
  ASSERT_THAT(reports, Not(IsEmpty()));
  EXPECT_TRUE(reports.back().IsComplete());
  for (const AssetItem& item : items) {
    EXPECT_EQ(FileHelper::GetHashFromFile(device.Path() / "Android" / item.LocalPath),
              item.HashName);
  }
  EXPECT_TRUE(VersionContorller::IsPersistentDataPathHasConfig(device.Path()));
  EXPECT_EQ(calls.CallsOnTheGamesThread(), 0);
}

// While the plan's look over the device's folder (for a link on the way of a listed file, and for
// the drafts of a run cut off) is held, the frames of the copy and of the update go on and nothing
// is reported; once it is let go, the run completes.
TEST_F(UpdateTest, NoFrameWaitsForThePlansLookOverTheDevicesFolder) {
  constexpr auto kHeld = std::chrono::seconds(2);
  // Far past a frame's worth, far short of the hold.
  constexpr double kLongestFrame = 0.5;
  const std::vector<AssetItem> packagedItems = PackageFiles(3);
  // The server's files are the package's, listed at paths of their own, so that the update, which
  // reads the package's record where the device has none, fetches them all.
  const Testing::TempFolder served;
  fs::copy(packaged.Path() / "Android", served.Path() / "Android");
  std::vector<AssetItem> servedItems = packagedItems;
  for (AssetItem& item : servedItems) {
    item.LocalPath = "served/" + item.LocalPath;
  }
  FileHelper::WriteAllText(AssetConfig::PathBelow(served.Path().string()),
                           JsonHelper::ToJson(AssetConfig{"Android", 1, "T", servedItems}));
  std::recursive_mutex state;
  const Server::HttpServer server(0, served.Path(), state);
  for (const bool isCopy : {true, false}) {
    const std::vector<AssetItem>& items = isCopy ? packagedItems : servedItems;
    SCOPED_TRACE(isCopy ? "the first-run copy" : "the update");
    // Let go in the end whatever happens, so that a game's thread held there fails the test.
    FileCalls calls(FileCalls::Fault::Hold, 2 * kHeld, (device.Path() / "Android").string());
    std::vector<UpdateProgress> reports;
    const auto report = [&](const UpdateProgress& progress) { reports.push_back(progress); };
    const auto fail = [](const std::string& error) { FAIL() << error; };
    if (isCopy) {
      VersionContorller::StartUnZip(report, fail);
    } else {
      VersionContorller::Start(UpdateMode::CompareVersionConfig, server.Url(), device.Path(),
                               report, fail);
    }
    const FramesRun untilCalled = RunServedFramesUntil([&] { return calls.Calls() > 0; });
    const FramesRun whileHeld = RunFramesFor(kHeld);

    EXPECT_GT(whileHeld.count, 10);
    EXPECT_LT(std::max(untilCalled.longestSeconds, whileHeld.longestSeconds), kLongestFrame);
    EXPECT_THAT(reports, IsEmpty());
    calls.LetGo();
    RunServedFramesUntil([&] { return !reports.empty() && reports.back().IsComplete(); });
    EXPECT_EQ(calls.CallsOnTheGamesThread(), 0);
    EXPECT_EQ(reports.size(), items.size() + 1);
    for (const AssetItem& item : items) {
      EXPECT_EQ(FileHelper::GetHashFromFile(device.Path() / "Android" / item.LocalPath),
                item.HashName);
    }
    EXPECT_TRUE(VersionContorller::IsPersistentDataPathHasConfig(device.Path()));
    fs::remove_all(device.Path() / "Android");
  }
}

// Where every call of the update on the files takes its time (the device's record read and its
// files checked, the plan's look over the folder, the fetched files and the record written), its
// frames go on: the game's thread makes none of those calls and waits for none.
TEST_F(UpdateTest, NoFrameOfTheUpdateWaitsForTheDisk) {
  constexpr auto kEachCall = std::chrono::milliseconds(300);
  // Far past a frame's worth, short of a call.
  constexpr double kLongestFrame = 0.2;
  // The device holds one listed file as listed and one damaged, and the server lists a third.
  const AssetItem kept{kContentHash, "kept", 1};
  const AssetItem damaged{kContentHash, "damaged", 1};
  const AssetItem added{kContentHash, "added", 1};
  FileHelper::WriteAllText(device.Path() / "Android/kept", kContent);
  FileHelper::WriteAllText(device.Path() / "Android/damaged", "damaged");
  FileHelper::WriteAllText(AssetConfig::PathBelow(device.Path().string()),
                           JsonHelper::ToJson(AssetConfig{"Android", 1, "T", {kept, damaged}}));
  const Testing::TempFolder served;
  const std::string versions =
      JsonHelper::ToJson(AssetConfig{"Android", 1, "U", {kept, damaged, added}});
  FileHelper::WriteAllText(AssetConfig::PathBelow(served.Path().string()), versions);
  FileHelper::WriteAllText(served.Path() / "Android" / kContentHash, kContent);
  std::recursive_mutex state;
  const Server::HttpServer server(0, served.Path(), state);
  const FileCalls calls(FileCalls::Fault::Hold, kEachCall);
  std::vector<UpdateProgress> reports;
  VersionContorller::Start(
      UpdateMode::Repair, server.Url(), device.Path(),
      [&](const UpdateProgress& report) { reports.push_back(report); },
      [](const std::string& error) { FAIL() << error; });

  const FramesRun run =
      RunServedFramesUntil([&] { return !reports.empty() && reports.back().IsComplete(); });
  EXPECT_LT(run.longestSeconds, kLongestFrame);
  EXPECT_EQ(calls.CallsOnTheGamesThread(), 0);
  // The record read twice, two files checked, the look, two files and the record written.
  EXPECT_GE(calls.Calls(), 8);
  ASSERT_THAT(reports, Not(IsEmpty()));
  EXPECT_TRUE(reports.back().IsComplete());
  EXPECT_EQ(ReadFile(device.Path() / "Android/damaged"), kContent);
  EXPECT_EQ(ReadFile(device.Path() / "Android/added"), kContent);
  EXPECT_EQ(ReadFile(AssetConfig::PathBelow(device.Path().string())), versions);
}

// A reader that fails takes its file for a damaged one: without a file server the copy stops at
// that file, and the next run goes on from there.
TEST_F(UpdateTest, AFileThatItsReaderFailedToReadIsCopiedByTheNextRun) {
  const std::vector<AssetItem> items = PackageFiles(4);
  const FileCalls calls(FileCalls::Fault::ThrowOnce, {}, items[2].HashName);
  std::vector<std::string> errors;
  std::vector<UpdateProgress> reports;
  const auto copy = [&] {
    VersionContorller::StartUnZip([&](const UpdateProgress& report) { reports.push_back(report); },
                                  [&](const std::string& error) { errors.push_back(error); });
    RunFramesUntil(
        [&] { return !errors.empty() || (!reports.empty() && reports.back().IsComplete()); });
  };
  copy();
  EXPECT_THAT(errors, ElementsAre(testing::StartsWith("安装已损坏")));
  EXPECT_FALSE(VersionContorller::IsPersistentDataPathHasConfig(device.Path()));

  errors.clear();
  reports.clear();
  copy();
  EXPECT_THAT(errors, IsEmpty());
  ASSERT_THAT(reports, Not(IsEmpty()));
  EXPECT_EQ(reports.front().index, 2);
  EXPECT_TRUE(reports.back().IsComplete());
  for (const AssetItem& item : items) {
    EXPECT_EQ(FileHelper::GetHashFromFile(device.Path() / "Android" / item.LocalPath),
              item.HashName);
  }
}

// A record that cannot be written is named as the file that failed, not the last packaged file.
TEST_F(UpdateTest, ARecordThatCannotBeWrittenIsNamedAsTheFileThatFailed) {
  Node::Create("Debug").Add<KwDebug>(true);
  const std::vector<AssetItem> items = PackageFiles(2);
  const fs::path record = AssetConfig::PathBelow(device.Path().string());
  FileHelper::WriteAllText(record / "in the way", "");
  std::vector<std::string> errors;
  VersionContorller::StartUnZip([](const UpdateProgress&) {},
                                [&](const std::string& error) { errors.push_back(error); });
  RunFramesUntil([&] { return !errors.empty(); });
  VersionContorller::ForgetProgress();

  ASSERT_THAT(errors, ElementsAre(testing::HasSubstr(record.string())));
  const std::vector<std::string> logged = TakeErrors();
  EXPECT_THAT(logged, testing::Contains("streamingAssets解压失败:" + record.string()));
  EXPECT_THAT(logged, Not(testing::Contains(testing::HasSubstr(items.back().HashName))));
}

// Something else than a file in a listed file's place is logged as it is wherever the game reads,
// and the file is fetched anew.
TEST_F(UpdateTest, TheDeviceCheckLogsAFifoInAFilesPlace) {
  const AssetConfig server{"Android", 1, "", {{kContentHash, "a"}, {kContentHash, "f"}}};
  FileHelper::WriteAllText(device.Path() / "Android/a", kContent);
  const fs::path fifo = device.Path() / "Android/f";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

  EXPECT_EQ(PathsOf(VersionContorller::Repair(server, server, device.Path())), "f");
  EXPECT_TRUE(std::ranges::any_of(log, [&](const Testing::LogEntry& entry) {
    return entry.text == fifo.string() + " is not a regular file, so it is read as a missing one";
  }));
}

}  // namespace
}  // namespace KwFramework
