// The rules of a run. Whole starts over HTTP are in tests/app.
#include <condition_variable>
#include <mutex>
#include <thread>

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

// Keeps every worker thread busy, so that a job given meanwhile waits until they are let go.
class BusyWorkers {
 public:
  BusyWorkers() {
    for (size_t i = 0; i < Background::kMostThreads; ++i) {
      Background::Run([held = held](const std::stop_token& stop) {
        std::unique_lock lock(held->mutex);
        // Let go in the end whatever happens, so that a fault fails the test rather than hang it.
        held->letGo.wait_for(lock, stop, std::chrono::seconds(20), [&] { return held->isLetGo; });
      });
    }
  }
  BusyWorkers(const BusyWorkers&) = delete;
  ~BusyWorkers() { LetGo(); }

  void LetGo() {
    {
      const std::scoped_lock lock(held->mutex);
      held->isLetGo = true;
    }
    held->letGo.notify_all();
  }

 private:
  struct Held {
    std::mutex mutex;
    std::condition_variable_any letGo;
    bool isLetGo = false;
  };

  std::shared_ptr<Held> held = std::make_shared<Held>();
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
    RunFrames(10);
    return reports;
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

TEST_F(UpdateTest, TheFirstRunCopiesManyFilesAFrameAndStillMovesTheBarInEach) {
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
  while (!isComplete() && frames.size() < 3 * kFiles) {
    frames.emplace_back();
    RunFrames(1);
  }

  const auto first =
      std::ranges::find_if(frames, [](const auto& reports) { return !reports.empty(); });
  ASSERT_NE(first, frames.end());
  std::vector<UpdateProgress> reports;
  for (auto frame = first; frame != frames.end(); ++frame) {
    EXPECT_THAT(*frame, Not(IsEmpty())) << "frame " << frame - first;
    reports.insert(reports.end(), frame->begin(), frame->end());
  }
  EXPECT_EQ(reports, expected);
  // The report of the plan has a frame of its own, and one file at least follows in each frame.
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
  RunFrames(10);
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

  BusyWorkers busy;
  VersionContorller::Start(
      UpdateMode::Repair, server.Url(), device.Path(),
      [&](const UpdateProgress& report) { reports.push_back(report); },
      [](const std::string& error) { FAIL() << error; });
  // The server's list has come, and the check has not begun. On the virtual clock the frame that
  // hears the list gives the check a while on the wall, once; the frames after it do not wait.
  runFrames(10);
  EXPECT_THAT(reports, IsEmpty());

  // The check now takes its time on the wall, and the frames go on meanwhile.
  busy.LetGo();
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

// Holds or fails the reading of files for their digests, on the threads that it names.
class DigestReads {
 public:
  enum class Fault { Hold, Throw };

  DigestReads(Fault fault, std::chrono::milliseconds hold, bool onTheGamesThread)
      : state(std::make_shared<State>()) {
    VersionContorller::OnDigestRead([state = state, fault, hold, onTheGamesThread,
                                     game = std::this_thread::get_id()](const std::string&) {
      if (!onTheGamesThread && std::this_thread::get_id() == game) {
        // Not before a reader has met the fault, whose thread may be slow to come.
        std::unique_lock lock(state->mutex);
        state->changed.wait_for(lock, std::chrono::seconds(5), [&] { return state->reads > 0; });
        return;
      }
      {
        const std::scoped_lock lock(state->mutex);
        ++state->reads;
      }
      state->changed.notify_all();
      if (fault == Fault::Throw) {
        throw 1;  // not even a std::exception
      }
      std::unique_lock lock(state->mutex);
      state->changed.wait_for(lock, hold, [&] { return state->isLetGo; });
    });
  }
  DigestReads(const DigestReads&) = delete;
  ~DigestReads() {
    LetGo();
    VersionContorller::OnDigestRead({});
  }

  // Files that have begun to be read.
  size_t Reads() const {
    const std::scoped_lock lock(state->mutex);
    return state->reads;
  }

  bool WaitForReads(size_t count) const {
    std::unique_lock lock(state->mutex);
    return state->changed.wait_for(lock, std::chrono::seconds(20),
                                   [&] { return state->reads >= count; });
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
    size_t reads = 0;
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
  DigestReads reads(DigestReads::Fault::Hold, kEachFile, /*onTheGamesThread=*/true);
  VersionContorller::Start(
      UpdateMode::Repair, "http://127.0.0.1:1", device.Path(), [](const UpdateProgress&) {},
      [](const std::string&) {});
  ASSERT_TRUE(reads.WaitForReads(2));

  const auto start = std::chrono::steady_clock::now();
  Teardown();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_LT(reads.Reads(), kFiles / 2);
  EXPECT_FALSE(std::ranges::any_of(log, [](const auto& entry) {
    return entry.text.find("did not stop in time") != std::string::npos;
  }));
}

// A reader of the package that fails, or that the disk holds for seconds, does not hold the copy:
// the game's thread reads the file itself, and the copy ends as it would have.
TEST_F(UpdateTest, TheFirstRunCopyEndsWhateverBecomesOfItsReaders) {
  constexpr int kFiles = 8;
  for (const auto fault : {DigestReads::Fault::Throw, DigestReads::Fault::Hold}) {
    SCOPED_TRACE(fault == DigestReads::Fault::Throw ? "a reader that throws" : "a reader held");
    std::vector<AssetItem> items;
    for (int i = 0; i < kFiles; ++i) {
      items.push_back({kContentHash, "read/" + std::to_string(i), 1});
    }
    Package(items);
    DigestReads reads(fault, std::chrono::seconds(20), /*onTheGamesThread=*/false);
    const auto start = std::chrono::steady_clock::now();
    std::vector<UpdateProgress> reports;
    std::vector<std::string> errors;
    VersionContorller::StartUnZip([&](const UpdateProgress& report) { reports.push_back(report); },
                                  [&](const std::string& error) { errors.push_back(error); });
    for (int frame = 0;
         frame < 100 && (reports.empty() || !reports.back().IsComplete()) && errors.empty();
         ++frame) {
      RunFrames(1);
    }
    // Only now are the held readers let go: a copy that waited for them would have taken 20 s.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_THAT(errors, IsEmpty());
    ASSERT_THAT(reports, Not(IsEmpty()));
    EXPECT_TRUE(reports.back().IsComplete());
    EXPECT_GT(reads.Reads(), 0);
    for (int i = 0; i < kFiles; ++i) {
      EXPECT_EQ(ReadFile(device.Path() / "Android/read" / std::to_string(i)), kContent) << i;
    }
    reads.LetGo();
    fs::remove_all(device.Path() / "Android");
    VersionContorller::ForgetProgress();
  }
}

}  // namespace
}  // namespace KwFramework
