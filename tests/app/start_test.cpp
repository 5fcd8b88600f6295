// The start from the loading screen on, against the stand-in's real HTTP server.
#include <sys/stat.h>

#include <functional>

#include "app/client.h"
#include "app/tables.h"
#include "core/components/game.h"
#include "core/text/json_helper.h"
#include "engine/clock.h"
#include "engine/draw/sprite.h"
#include "engine/storage/files.h"
#include "engine/storage/preferences.h"
#include "engine/web/web.h"
#include "game_support/game_test.h"
#include "pack/packer.h"
#include "shell/database/path_json_data.h"
#include "shell/database/sqlite_loder.h"
#include "shell/files/file_helper.h"
#include "shell/files/zip_archive.h"
#include "shell/launcher/kw_launcher.h"
#include "shell/launcher/window_loading.h"
#include "shell/model/player.h"
#include "shell/resources/asset_bundle_mgr_v2.h"
#include "shell/resources/kw_resources.h"
#include "shell/settings/config.h"
#include "shell/settings/local_settings.h"
#include "standin/features/charge.h"

namespace KwFramework {
namespace {

namespace fs = std::filesystem;
using Drive::Boot;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

// The version list and the settings are served under fixed names, while each listed asset is
// served as /Android/ followed by its hash. Both names end in .json, which is how TakeDownloads
// leaves them out.
constexpr const char* kVersionFile = "/Android/Android_VersionConfig.json";
constexpr const char* kSettingsFile = "/Android/GameConfig.json";
constexpr const char* kStatus = "Window_Loading/Slider/Text";

// What a write that was cut off by the end of its process leaves: a process that no longer runs.
std::string Draft(int number) {
  // Linux gives out no process id above 4,194,304, so no running process can own such a draft.
  // Draft(1) yields ".draft-99999999-1".
  constexpr int kNoProcess = 99'999'999;
  return ".draft-" + std::to_string(kNoProcess) + "-" + std::to_string(number);
}

class StartTest : public Testing::GameTest {
 protected:
  using GameTest::GameTest;

  // Nothing is started here, so that each test can change the server or the folders before its
  // client starts, and can choose the kind of start.
  void SetUp() override {}

  // An empty path gives the device's Android folder itself, which
  // KilledAtAnyPointTheNextStartWorks removes whole. The preferences lie one level higher and
  // survive that.
  fs::path OnDevice(std::string_view localPath) { return DataFolder() / "Android" / localPath; }

  AssetConfig Packaged() {
    return AssetConfig::Parse(
        FileHelper::ReadAllBytes(AssetConfig::PathBelow(PackagedFolder().string())));
  }

  // Has the server offer the package with these files changed or added.
  void Offer(const std::map<std::string, std::string>& files) {
    // Each offer begins from the packaged list again, so a later offer no longer lists what an
    // earlier one added, although the earlier body is still served under its hash.
    AssetConfig versions = Packaged();
    // Every offer carries this same time. A second offer in one test therefore differs from the
    // first only in its files, and the client has to notice it by those.
    versions.Time = "209901010000";
    for (const auto& [localPath, content] : files) {
      const std::string hash = FileHelper::GetHash(content);
      // Without this a changed file would be listed twice under one path, with the packaged hash
      // and with the new one.
      std::erase_if(versions.Assets, [&](const auto& old) { return old.LocalPath == localPath; });
      // The size is a fixed claim in KB, whatever the content's length: 1536 / 1024 is the 1.5MB
      // that the loading screen shows for one offered file.
      versions.Assets.push_back({hash, localPath, 1536});
      Standin().Http().Replace("/Android/" + hash, content);
    }
    Standin().Http().Replace(kVersionFile, JsonHelper::ToJson(versions));
  }

  // The files that were fetched, by name: not the settings, the notice or the shop's goods, which
  // the game asks for once it has launched.
  std::vector<std::string> TakeDownloads() {
    std::vector<std::string> hashes;
    // Taking the requests also empties the server's record, so each call reports only what was
    // fetched since the one before. Some tests call it just to drop the requests of an earlier
    // attempt.
    for (const Server::HttpRequest& request : Standin().Http().TakeRequests()) {
      if (!request.path.ends_with(".json") && !request.path.ends_with("notice.txt") &&
          request.path != Server::kProductListPath) {
        hashes.push_back(fs::path(request.path).filename());
      }
    }
    return hashes;
  }

  // Looks for a piece of the text, not the whole, and returns as soon as it appears. False means
  // that it never came in time; tests assert it where their next steps rely on the client being at
  // that point.
  bool Says(std::string_view piece) {
    return WaitUntil([&] { return TextOf(kStatus).find(piece) != std::string::npos; }, 60);
  }

  // Loads one asset of each of four types. The text must still hold its packaged points, so this
  // doesn't suit a test that has replaced config.zip with an archive whose bezierpoints is "[]".
  void ExpectAssetsLoad() {
    EXPECT_TRUE(KwResources::Load<Node>("Kit/Dialog"));
    EXPECT_TRUE(KwResources::Load<Sprite>("Art/icons/coin"));
    EXPECT_TRUE(KwResources::Load<AudioClip>("Templates/Audio/click"));
    EXPECT_THAT(KwResources::Load<TextAsset>("Config/bezierpoints")->text, HasSubstr("points"));
  }
};

TEST_F(StartTest, TheFirstRunCopiesThePackageAndDownloadsNothing) {
  StartClient(Boot::Full);
  ASSERT_TRUE(Says("正在解压中...(0.0MB / "));
  EXPECT_TRUE(IsShown("Window_Loading/Slider/ziptips"));
  Snapshot("Window_Loading");

  ASSERT_TRUE(Says("正在更新中...(0.0MB / 0.0MB)"));
  EXPECT_FALSE(IsShown("Window_Loading/Slider/ziptips"));
  // Nothing differs from the server's list, so the total to download is zero. The bar must then
  // stand at full, though there is no share of a total to show.
  EXPECT_EQ(Find("Window_Loading/Slider").Get<Slider>()->GetValue(), 1);
  const double updatedAt = Clock::Time();
  ASSERT_TRUE(WaitUntilRunning());
  // Counted from the first sight of the update text, the start takes between 0.67 and 0.73 of the
  // engine's clock to finish, even with nothing to fetch.
  EXPECT_NEAR(Clock::Time() - updatedAt, 0.7, 0.03);

  for (const AssetItem& item : Packaged().Assets) {
    EXPECT_EQ(FileHelper::GetHashFromFile(OnDevice(item.LocalPath)), item.HashName);
  }
  EXPECT_THAT(TakeDownloads(), IsEmpty());
  EXPECT_EQ(Preferences::GetText(kVersionTime), Packaged().Time);
  EXPECT_TRUE(Game::Scene()->GetComponent<PlayerComponent>());
  ExpectAssetsLoad();

  SqliteLoder::LoadOnRuntime(PackagedFolder().string());
  EXPECT_THAT(SqliteHelper::DB().GetTable<ZoHotfix::PathJsonData>().at(0).Value,
              HasSubstr("angle"));

  Wait(0.1);
  DismissNotice();
  EXPECT_THAT(TextOf("Window_Login/Text"), HasSubstr("Ver." + Packaged().Time));
  Snapshot("Window_Login-version");
}

TEST_F(StartTest, AQuickStartCopiesNothingAndHasTheServersSettings) {
  Restart();
  // The Art folder is missing from the device after a quick start, so the assets that load below
  // can't have come from there.
  EXPECT_FALSE(fs::exists(OnDevice("Art")));
  EXPECT_EQ(Config::Current()->ServerAddress(), Standin().RealmAddress());
  ExpectAssetsLoad();
}

TEST_F(StartTest, OnlyAChangedArchiveIsDownloadedAndThenUsed) {
  // A full start first brings the device level with the package, which leaves the offered archive
  // as the only difference that the next start can find.
  Restart(Boot::Full);
  const std::string archive = ZipArchive::Make({{"runtime/config/bezierpoints.json", "[]"}});
  Offer({{"Art/packages/config.zip", archive}});

  StartClient(Boot::Full);
  EXPECT_TRUE(Says("正在更新中...(1.5MB / 1.5MB)"));
  EXPECT_EQ(Find("Window_Loading/Slider").Get<Slider>()->GetValue(), 1);
  ASSERT_TRUE(WaitUntilRunning());
  EXPECT_THAT(TakeDownloads(), ElementsAre(FileHelper::GetHash(archive)));
  EXPECT_EQ(KwResources::Load<TextAsset>("Config/bezierpoints")->text, "[]");
  EXPECT_EQ(Preferences::GetText(kVersionTime), "209901010000");

  // The new hash is on record by now. The requests of the previous start were taken above, so an
  // empty list here speaks for this start alone.
  Restart(Boot::Full);
  EXPECT_THAT(TakeDownloads(), IsEmpty());
}

TEST_F(StartTest, ADeletedFileAndADamagedVersionFileAreRepaired) {
  Restart(Boot::Full);
  const std::string hash = FileHelper::GetHashFromFile(OnDevice("Local.db"));
  fs::remove(OnDevice("Local.db"));
  Restart(Boot::Full);
  EXPECT_THAT(TakeDownloads(), ElementsAre(hash));
  EXPECT_EQ(FileHelper::GetHashFromFile(OnDevice("Local.db")), hash);

  // The record breaks off in the middle of a name and can't be parsed. Nothing on the device then
  // counts as present, and every packaged asset is fetched again although the files themselves are
  // whole.
  FileHelper::WriteAllText(OnDevice("Android_VersionConfig.json"), "{\"Ass");
  Restart(Boot::Full);
  EXPECT_EQ(TakeDownloads().size(), Packaged().Assets.size());
}

TEST_F(StartTest, ADownloadThatBreaksOffIsResumedAtThatFile) {
  const std::string second(5000, 'b');
  const std::string address = "/Android/" + FileHelper::GetHash(second);
  Offer({{"a.bin", "a"}, {"b.bin", second}});
  Standin().Http().Route(address, [&](const auto&) { return Server::HttpAnswer{.body = second}; });
  // The connection ends after 2500 of the 5000 bytes. The file listed before it has arrived by
  // then, which is what lets the test tell a resumed update from one that starts over.
  Standin().Http().Cut(address, 2500);

  StartClient(Boot::Full);
  ASSERT_TRUE(Says("重试"));
  EXPECT_TRUE(fs::exists(OnDevice("a.bin")));
  EXPECT_FALSE(fs::exists(OnDevice("b.bin")));
  // The device's record still has the package's time, because it is replaced only after all files
  // of the update have arrived.
  EXPECT_EQ(AssetConfig::Parse(*ReadFile(OnDevice("Android_VersionConfig.json"))).Time,
            Packaged().Time);

  TakeDownloads();
  Standin().Http().Restore(address);
  // Just short of the pause before a retry: nothing is fetched after 2.9, while
  // AChangedBodyIsRefusedRetriedAndReplacesNothing sees the retry by 3.1. The retry then asks for
  // b.bin only, since a.bin is already in place.
  Wait(2.9);
  EXPECT_THAT(TakeDownloads(), IsEmpty());
  ASSERT_TRUE(WaitUntilRunning());
  EXPECT_THAT(TakeDownloads(), ElementsAre(FileHelper::GetHash(second)));
  EXPECT_EQ(ReadFile(OnDevice("b.bin")), second);
  EXPECT_EQ(Preferences::GetText(kVersionTime), "000000000000");
}

TEST_F(StartTest, AChangedBodyIsRefusedRetriedAndReplacesNothing) {
  Offer({{"a.bin", "old"}});
  Restart(Boot::Full);
  const std::string versions = *ReadFile(OnDevice("Android_VersionConfig.json"));
  const std::string body(300'000, 'n');
  std::string changed = body;
  // The second half changes but the length stays at 300,000, so a comparison of sizes would let
  // the body through and only its hash gives it away.
  std::fill(changed.begin() + 150'000, changed.end(), 'x');
  const std::string address = "/Android/" + FileHelper::GetHash(body);
  Offer({{"a.bin", body}});
  // This has to follow the offer, which puts the right body at the same address and would
  // otherwise overwrite the changed one.
  Standin().Http().Replace(address, changed);

  StartClient(Boot::Full);
  ASSERT_TRUE(Says("文件校验失败: a.bin"));
  EXPECT_TRUE(Logged("下载失败:文件校验失败: a.bin"));
  EXPECT_FALSE(Logged("下载成功：" + Standin().Http().Url() + address));
  EXPECT_EQ(ReadFile(OnDevice("a.bin")), "old");
  EXPECT_EQ(ReadFile(OnDevice("Android_VersionConfig.json")), versions);
  TakeDownloads();
  Wait(3.1);
  EXPECT_THAT(TakeDownloads(), ElementsAre(FileHelper::GetHash(body)));
  EXPECT_EQ(ReadFile(OnDevice("a.bin")), "old");

  Standin().Http().Replace(address, body);
  ASSERT_TRUE(WaitUntilRunning());
  EXPECT_EQ(ReadFile(OnDevice("a.bin")), body);
}

TEST_F(StartTest, ADamagedArchiveIsRepairedOnTheNextStart) {
  Restart(Boot::Full);
  const auto assets = Packaged().Assets;
  const auto archive = std::ranges::find_if(
      assets, [](const AssetItem& item) { return item.LocalPath.ends_with("windows.zip"); });
  ASSERT_NE(archive, assets.end());
  std::string bytes = *ReadFile(OnDevice(archive->LocalPath));
  std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2), bytes.end(), 'x');
  // After a first run the device's archive can be a hard link to the packaged file. Replacing it
  // under its name, rather than writing into it, damages the device's copy alone and leaves the
  // package whole.
  WriteFileAtomically(OnDevice(archive->LocalPath), bytes);

  Restart(Boot::Full);
  EXPECT_THAT(TakeDownloads(), ElementsAre(archive->HashName));
  EXPECT_EQ(FileHelper::GetHashFromFile(OnDevice(archive->LocalPath)), archive->HashName);
  ExpectAssetsLoad();
}

TEST_F(StartTest, ALinkInAListedFilesPlaceIsReplacedAndWhatItLedToIsKept) {
  Restart(Boot::Full);
  const Engine::TempFolder outside;
  WriteFileAtomically(outside.Path() / "target", "mine");
  const AssetItem archive = Packaged().Assets.front();
  // The two paths are different cases: linked.bin is new to the device, while the archive is
  // already on its record and would be passed over if the record alone were believed. Whatever is
  // there is removed first, because a link can't be created over an existing name.
  for (const std::string& path : {std::string("linked.bin"), archive.LocalPath}) {
    fs::remove(OnDevice(path));
    fs::create_symlink(outside.Path() / "target", OnDevice(path));
  }
  // The archive is listed as before, so the honest server's version file names only it as lost.
  Offer({{"linked.bin", "new"}});

  StartClient(Boot::Full);
  ASSERT_TRUE(WaitUntilRunning());
  for (const std::string& path : {std::string("linked.bin"), archive.LocalPath}) {
    // symlink_status looks at the name itself. A plain status would follow a link to the regular
    // file outside and pass even if the link were still there.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(OnDevice(path)))) << path;
  }
  EXPECT_EQ(ReadFile(OnDevice("linked.bin")), "new");
  EXPECT_EQ(FileHelper::GetHashFromFile(OnDevice(archive.LocalPath)), archive.HashName);
  EXPECT_EQ(ReadFile(outside.Path() / "target"), "mine");
}

TEST_F(StartTest, ALinkOnTheWayIsNamedAsTheDevicesAndWritesNothingUntilItIsGone) {
  Restart(Boot::Full);
  const Engine::TempFolder outside;
  fs::create_directory_symlink(outside.Path(), OnDevice("Art/linkdir"));
  // The map hands over its paths in order, and '-' sorts before 'A', so the harmless file is
  // listed ahead of the one behind the link. That it is missing below shows that the whole list is
  // checked before the first file is written.
  Offer({{"-harmless", "a"}, {"Art/linkdir/evil.bin", "evil"}});

  StartClient(Boot::Full);
  ASSERT_TRUE(Says("链接"));
  EXPECT_THAT(TextOf(kStatus), HasSubstr((OnDevice("Art/linkdir")).string()));
  // The server's list is in order here and the fault lies in the device's folder, so the text must
  // not blame the version file.
  EXPECT_THAT(TextOf(kStatus), Not(HasSubstr("版本文件被拒绝")));
  EXPECT_TRUE(Logged(OnDevice("Art/linkdir").string()));
  EXPECT_THAT(TakeDownloads(), IsEmpty());
  EXPECT_FALSE(fs::exists(OnDevice("-harmless")));

  fs::remove(OnDevice("Art/linkdir"));
  ASSERT_TRUE(WaitUntilRunning());
  EXPECT_EQ(ReadFile(OnDevice("Art/linkdir/evil.bin")), "evil");
  EXPECT_TRUE(fs::is_empty(outside.Path()));
}

TEST_F(StartTest, AKillBetweenADownloadAndItsRenameLeavesTheOldFileAndNoDraft) {
  Offer({{"a.bin", "old"}});
  Restart(Boot::Full);
  Offer({{"a.bin", "new"}, {"b.bin", "b"}});
  // What the process leaves when it ends with the bytes on the disk and their name not yet given.
  WriteFileAtomically(OnDevice(Draft(1)), "new");
  // A draft with only part of its bytes, in a subfolder, next to the complete one in the device's
  // root folder: both must go, whatever they hold.
  WriteFileAtomically(OnDevice("Art/" + Draft(2)), "ne");

  Restart(Boot::Full);
  EXPECT_EQ(ReadFile(OnDevice("a.bin")), "new");
  EXPECT_EQ(ReadFile(OnDevice("b.bin")), "b");
  for (const auto& file : fs::recursive_directory_iterator(DataFolder())) {
    EXPECT_THAT(file.path().filename().string(), Not(StartsWith(".draft"))) << file.path();
  }
}

TEST_F(StartTest, DraftsInTheRootAndItsFoldersAreSweptAtTheStart) {
  const fs::path root = DataFolder();
  const std::vector<fs::path> files = {root / "preferences.json", OnDevice("Art/kept.bin")};
  for (const fs::path& file : files) {
    WriteFileAtomically(file, "{}");
  }
  // The drafts lie at different depths: in the data folder itself, in its cache and in the
  // device's Art folder. Restart without an argument is not the full start, so the sweep can't
  // depend on the copy or the update.
  const std::vector<fs::path> drafts = {root / Draft(1), root / Draft(2), root / "cache" / Draft(3),
                                        OnDevice("Art/" + Draft(4))};
  for (const fs::path& draft : drafts) {
    WriteFileAtomically(draft, "cut off");
  }
  Restart();
  for (const fs::path& draft : drafts) {
    EXPECT_FALSE(fs::exists(draft)) << draft;
  }
  for (const fs::path& file : files) {
    EXPECT_EQ(ReadFile(file), "{}") << file;
  }
}

TEST_F(StartTest, AFileThatTheServerHasDroppedDoesNotBlockTheUpdateForGood) {
  Offer({{"a.bin", "a"}});
  Standin().Http().Fail("/Android/" + FileHelper::GetHash("a"), 404);
  StartClient(Boot::Full);
  ASSERT_TRUE(Says("重试"));

  // The new offer arrives while the client is between attempts. It gets through only if the retry
  // reads the version file afresh; with the old list it would ask for the dropped hash again and
  // again.
  Offer({{"a.bin", "newer"}});
  ASSERT_TRUE(WaitUntilRunning());
  EXPECT_EQ(ReadFile(OnDevice("a.bin")), "newer");
}

TEST_F(StartTest, AFileThatCannotBeWrittenIsAFailedDownloadThatNamesIt) {
  Offer({{"a.bin", "a"}});
  // A folder that holds another one can't be replaced by renaming a file onto it, nor removed as
  // an empty folder, so the write is sure to fail until the test clears it.
  fs::create_directories(OnDevice("a.bin/in the way"));
  StartClient(Boot::Full);
  ASSERT_TRUE(Says("重试"));
  EXPECT_THAT(TextOf(kStatus), HasSubstr("无法写入本地文件"));
  EXPECT_THAT(TextOf(kStatus), HasSubstr(OnDevice("a.bin").string()));

  fs::remove_all(OnDevice("a.bin"));
  ASSERT_TRUE(WaitUntilRunning());
  EXPECT_EQ(ReadFile(OnDevice("a.bin")), "a");
}

// The record is written last, and a folder in its place is named as any other file that cannot
// be written: on a first start, and on an update after a start that went well.
TEST_F(StartTest, AFolderInTheVersionRecordsPlaceIsNamedAndTheStartRetries) {
  for (const bool isUpdate : {false, true}) {
    SCOPED_TRACE(isUpdate ? "an update" : "a first start");
    // The second round needs a device with a complete earlier start. It wipes the data, runs one
    // full start from the package, and quits before the record is swapped for a folder.
    if (isUpdate) {
      QuitClient();
      fs::remove_all(DataFolder());
      Restart(Boot::Full);
      Offer({{"a.bin", "a"}});
      QuitClient();
    }
    const fs::path record = OnDevice("Android_VersionConfig.json");
    fs::remove(record);
    fs::create_directories(record / "in the way");
    StartClient(Boot::Full);
    ASSERT_TRUE(Says("重试"));
    EXPECT_THAT(TextOf(kStatus), HasSubstr("无法写入本地文件"));
    EXPECT_THAT(TextOf(kStatus), HasSubstr(record.string()));

    fs::remove_all(record);
    ASSERT_TRUE(WaitUntilRunning());
    // Running is not enough: the record must have been written as a proper file once the folder
    // was gone.
    EXPECT_TRUE(VersionContorller::IsPersistentDataPathHasConfig(DataFolder()));
  }
}

TEST_F(StartTest, WithoutTheFileServerItSaysSoAndKeepsTrying) {
  Standin().Http().Fail(kVersionFile, 503);
  StartClient(Boot::Full);
  ASSERT_TRUE(Says("503"));
  // With about three seconds between attempts, a wait of 7 spans at least two failed retries. The
  // 4 allowed after the server is restored leaves room for one pause and the start that follows.
  EXPECT_FALSE(WaitUntilRunning(7));

  Standin().Http().Restore(kVersionFile);
  EXPECT_TRUE(WaitUntilRunning(4));
}

TEST_F(StartTest, KilledAtAnyPointTheNextStartWorks) {
  Offer({{"a.bin", "a"}, {"b.bin", "b"}});
  const fs::path first = OnDevice(Packaged().Assets.front().LocalPath);
  int frames = 0;
  // Early in the copy and once it has put a file on the device, between the two runs, and between
  // and after the update's files. A frame may copy many files, so each point is what has been done.
  const std::vector<std::function<bool()>> points{
      [&] { return ++frames > 3; },
      [&] { return fs::exists(first); },
      [&] { return TextOf(kStatus).starts_with("正在更新中"); },
      [&] { return fs::exists(OnDevice("a.bin")); },
      [&] { return fs::exists(OnDevice("b.bin")); },
  };
  for (size_t point = 0; point < points.size(); ++point) {
    SCOPED_TRACE(point);
    // Removing the device's folder makes each round a first run again, so every point is reached
    // from the same state. Otherwise the files of the round before would fulfil the later
    // conditions at once.
    fs::remove_all(OnDevice(""));
    StartClient(Boot::Full);
    ASSERT_TRUE(WaitUntil(points[point], 10));
    KillClient();

    Restart(Boot::Full);
    EXPECT_EQ(ReadFile(OnDevice("b.bin")), "b");
    for (const AssetItem& item : Packaged().Assets) {
      EXPECT_TRUE(fs::exists(OnDevice(item.LocalPath))) << item.LocalPath;
    }
  }
}

TEST_F(StartTest, AHostileVersionFileWritesNothing) {
  Restart(Boot::Full);
  // From the device's Android folder "../outside" leads to this same path, so a single check at
  // the end covers both the climbing path and the absolute one.
  const std::string outside = DataFolder() / "outside";
  // The paths climb out, are absolute, hold a backslash, or hold a null character. The last needs
  // its length of 3, since the text would otherwise end at the null and become a plain "z".
  for (const std::string& path :
       {std::string("../outside"), outside, std::string("a\\b"), std::string("z\0z", 3)}) {
    // As '-' sorts before the first character of each of these paths, the harmless file is listed
    // first. It may still not be written, because one bad path refuses the whole list.
    Offer({{"-harmless", "a"}, {path, "b"}});
    StartClient(Boot::Full);
    EXPECT_TRUE(Says("版本文件被拒绝: 路径不合法"));
    EXPECT_TRUE(Logged("版本文件被拒绝: 路径不合法"));
    EXPECT_THAT(TakeDownloads(), IsEmpty());
  }
  EXPECT_FALSE(fs::exists(outside));
  EXPECT_FALSE(fs::exists(OnDevice("-harmless")));
}

TEST_F(StartTest, ABadManifestIsExplainedOnTheLoadingScreen) {
  // An empty manifest, one that breaks off, and one that parses but whose hash climbs out of the
  // folder. Each is offered under its true hash, so the download succeeds and the start fails only
  // when the manifest is read.
  for (const char* manifest : {"", "[{", R"([{"Name":"a","Hash":"../../secret"}])"}) {
    Offer({{"Art/Config.json", manifest}});
    StartClient(Boot::Full);
    EXPECT_TRUE(Says("启动失败\n资源清单无法读取")) << manifest;
    EXPECT_FALSE(App::IsRunning());
  }
}

TEST_F(StartTest, TheServersRecordReplacesTheLocalOneWholeButMovesNoRoot) {
  Standin().Http().Replace(kSettingsFile, R"({"ServerAddreesIP":"10.0.0.1","CodeRoot":1})");
  Restart(Boot::Full);
  // The server's record names no port, so nothing follows the colon. Were the records merged, the
  // local 8761 would show here.
  EXPECT_EQ(Config::Current()->ServerAddress(), "10.0.0.1:");
  EXPECT_EQ(Config::Current()->CodeRunMode, HotfixCodeRunMode::ByScriptVm);
  // The address of the file server comes from the local settings even after the server's record
  // has taken over.
  EXPECT_EQ(Config::Current()->FileServerUrl, LocalSettings::Get().DefaultFileServerUrl);
}

TEST_F(StartTest, TheLocalRecordStaysWhenTheServersIsMissingOrMalformed) {
  Standin().Http().Fail(kSettingsFile);
  Restart();
  EXPECT_TRUE(Logged("Game配置无法更新,使用本地"));
  EXPECT_EQ(Config::Current()->ServerAddreesPort, "8761");

  Standin().Http().Replace(kSettingsFile, "<html>");
  Restart();
  // A malformed record is reported as one exception, whereas a missing one is only logged. In both
  // cases the local port stays.
  EXPECT_EQ(TakeExceptions().size(), 1);
  EXPECT_EQ(Config::Current()->ServerAddreesPort, "8761");
}

TEST_F(StartTest, ACodeModeThatChangesDuringTheStartIsOnlyLogged) {
  Standin().Http().Fail(kSettingsFile);
  StartClient(Boot::Quick);
  KwLauncher::Inst()->OnKwFrameInitialized = [] {
    Config::Inst()->SetNewConfig(MakeRef<GameConfig>());
  };
  ASSERT_TRUE(WaitUntilRunning());
  EXPECT_TRUE(Logged("Hotfix层是ScriptVm模式"));
  // The last of the hotfix components exists, so the start ran through to its end despite the
  // configuration that was swapped in midway.
  EXPECT_TRUE(ZoHotfix::Game::Scene()->GetComponent(App::HotfixComponents().back()->info));
}

TEST_F(StartTest, AFaultInTheBridgeEndsTheStartAndIsShown) {
  StartClient(Boot::Full);
  KwLauncher::Inst()->OnKwFrameInitialized = [] { throw std::runtime_error("broken"); };
  EXPECT_TRUE(Says("启动失败\nbroken"));
  EXPECT_FALSE(WaitUntilRunning(1));
  EXPECT_THAT(TakeExceptions(), ElementsAre(HasSubstr("broken")));
}

TEST_F(StartTest, TheFileServerKeepsToItsFolderAndItsPort) {
  StartClient(Boot::Quick);
  // %2E%2E is the encoded form of "..", so once decoded the second path climbs out of /Android to
  // the same file as the first. Both must be answered with 404.
  for (const char* path : {"/LocalSettings.json", "/Android/%2E%2E/LocalSettings.json"}) {
    const WebRequest request = Web::Get(Standin().Http().Url() + path);
    ASSERT_TRUE(WaitUntil([&] { return request.IsDone(); }));
    EXPECT_EQ(request.Result().status, 404) << path;
  }
  EXPECT_THAT([this] { Server::Standin({.httpPort = Standin().Http().Port()}); },
              testing::ThrowsMessage<std::runtime_error>(HasSubstr("in use")));
}

// The word struct is needed because the function stat hides the type of the same name. The call
// follows links, and where it fails the test is marked as failed and zeros are returned.
struct stat StatusOf(const fs::path& file) {
  struct stat status{};
  EXPECT_EQ(stat(file.c_str(), &status), 0) << file;
  return status;
}

bool AreOneFile(const fs::path& first, const fs::path& second) {
  const struct stat a = StatusOf(first);
  const struct stat b = StatusOf(second);
  // An inode number is unique only within its filesystem, so the device must match too. Both match
  // for hard links, which are two names of one file.
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Databases are the files that the first run copies instead of linking: a write into a linked one
// would change the packaged file as well.
bool IsDatabase(const AssetItem& item) {
  return item.LocalPath.ends_with(".db");
}

TEST_F(StartTest, TheFirstRunLinksTheArchivesAndAnUpdateLeavesThePackageAsItWas) {
  // A hard link can't cross filesystems, so on such a machine the first run has nothing to link.
  // OtherFilesystemStartTest covers that case.
  if (StatusOf(PackagedFolder()).st_dev != StatusOf(DataFolder()).st_dev) {
    GTEST_SKIP() << "the packaged and the writable folder lie on different filesystems";
  }
  Restart(Boot::Full);
  EXPECT_THAT(TakeDownloads(), IsEmpty());
  const auto assets = Packaged().Assets;
  ASSERT_TRUE(std::ranges::any_of(assets, IsDatabase));
  for (const AssetItem& item : assets) {
    EXPECT_EQ(AreOneFile(OnDevice(item.LocalPath), PackagedFolder() / "Android" / item.HashName),
              !IsDatabase(item))
        << item.LocalPath;
  }

  const auto archive = std::ranges::find_if(
      assets, [](const AssetItem& item) { return item.LocalPath.ends_with("config.zip"); });
  ASSERT_NE(archive, assets.end());
  const fs::path packagedArchive = PackagedFolder() / "Android" / archive->HashName;
  Offer({{archive->LocalPath, ZipArchive::Make({{"runtime/config/bezierpoints.json", "[]"}})}});
  // The update has to give the device's name a new file. Writing the download into the old one
  // would change the packaged archive through the link, which the hash below would show.
  Restart(Boot::Full);
  EXPECT_EQ(FileHelper::GetHashFromFile(packagedArchive), archive->HashName);
  EXPECT_FALSE(AreOneFile(OnDevice(archive->LocalPath), packagedArchive));
  EXPECT_EQ(KwResources::Load<TextAsset>("Config/bezierpoints")->text, "[]");
}

// A folder on another filesystem than the build's, if the machine has one, where no link can join
// the two.
struct FolderOnOtherFilesystem {
  static constexpr const char* kRoot = "/dev/shm";

  FolderOnOtherFilesystem() {
    // mkdtemp overwrites the six X in place with the name that it made, so it needs a buffer that
    // can be written, and the pattern then holds the folder's path.
    std::string pattern = std::string(kRoot) + "/tavrel-XXXXXX";
    if (fs::is_directory(kRoot) && mkdtemp(pattern.data())) {
      path = pattern;
    }
  }
  ~FolderOnOtherFilesystem() {
    // The overload with an error code doesn't throw, which matters in a destructor. Where no
    // folder was made the path is empty and nothing is removed.
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }

  fs::path path;
};

// The order of the bases matters: the folder is made before StartTest is given its path, and is
// removed only after StartTest has been destroyed.
class OtherFilesystemStartTest : protected FolderOnOtherFilesystem, public StartTest {
 protected:
  OtherFilesystemStartTest() : StartTest({.data = path}) {}
};

TEST_F(OtherFilesystemStartTest, TheFirstRunCopiesWhereItCannotLink) {
  if (StatusOf(PackagedFolder()).st_dev == StatusOf(DataFolder()).st_dev) {
    GTEST_SKIP() << kRoot << " is not a filesystem of its own here";
  }
  Restart(Boot::Full);
  for (const AssetItem& item : Packaged().Assets) {
    EXPECT_EQ(FileHelper::GetHashFromFile(OnDevice(item.LocalPath)), item.HashName);
    // One link means that the file has no second name anywhere, so it is a copy of its own.
    EXPECT_EQ(StatusOf(OnDevice(item.LocalPath)).st_nlink, 1) << item.LocalPath;
  }
  ExpectAssetsLoad();
}

// A package of which one archive has a byte changed, as a damaged installation would have it.
class DamagedPackageStartTest : private Engine::TempFolder, public StartTest {
 protected:
  DamagedPackageStartTest() : StartTest({.packaged = Path()}) {
    fs::copy(Folders::Packaged(), Path(), fs::copy_options::recursive);
    // The list is kept in a variable because find_if returns an iterator into it; searched as a
    // temporary, it would be gone before the iterator was read.
    const auto assets = Packaged().Assets;
    damaged = *std::ranges::find_if(
        assets, [](const AssetItem& item) { return item.LocalPath.ends_with("windows.zip"); });
    intact = *ReadFile(PackagedFolder() / "Android" / damaged.HashName);
    std::string bytes = intact;
    // Flips the lowest bit of the middle byte. The size stays the same, so only the hash no longer
    // fits the file's name.
    bytes[bytes.size() / 2] ^= 1;
    WriteFileAtomically(PackagedFolder() / "Android" / damaged.HashName, bytes);
  }

  std::string Address() const { return "/Android/" + damaged.HashName; }

  AssetItem damaged;
  // What the archive held before it was damaged.
  std::string intact;
};

TEST_F(DamagedPackageStartTest, TheFileServerHasTheDamagedFileAndTheStartGoesOn) {
  Standin().Http().Replace(Address(), intact);
  StartClient(Boot::Full);
  ASSERT_TRUE(WaitUntilRunning());
  EXPECT_EQ(FileHelper::GetHashFromFile(OnDevice(damaged.LocalPath)), damaged.HashName);
  EXPECT_THAT(TakeDownloads(), ElementsAre(damaged.HashName));
  EXPECT_TRUE(Logged(damaged.LocalPath));
  ExpectAssetsLoad();
}

TEST_F(DamagedPackageStartTest, WhereTheFileServerCannotHelpThePlayerIsToldToReinstall) {
  for (const bool isDown : {true, false}) {
    SCOPED_TRACE(isDown);
    if (isDown) {
      Standin().Http().Fail(Address(), 503);
    } else {
      // With the server up but its file no better than the packaged one, the advice to reinstall
      // stays while the hint to check the network must go, which the comparison with isDown below
      // tests both ways.
      Standin().Http().Restore(Address());  // the server's copy is as damaged as the package's
    }
    StartClient(Boot::Full);
    ASSERT_TRUE(Says("安装"));
    EXPECT_THAT(TextOf(kStatus), HasSubstr(damaged.LocalPath));
    EXPECT_THAT(TextOf(kStatus), HasSubstr("重新安装"));
    EXPECT_EQ(TextOf(kStatus).find("检查网络") != std::string::npos, isDown);
    // The reason, and the packaged file that failed.
    EXPECT_TRUE(Logged("streamingAssets解压失败:" + (PackagedFolder() / "Android").string() + "/" +
                       damaged.HashName));
    Snapshot(isDown ? "Window_Loading-damaged-server-down" : "Window_Loading-damaged-everywhere");
    EXPECT_FALSE(WaitUntilRunning(4));
    EXPECT_FALSE(fs::exists(OnDevice(damaged.LocalPath)));
  }
  // The client of the last round is still retrying, so an intact file on the server is enough for
  // it to finish without another start.
  Standin().Http().Replace(Address(), intact);
  EXPECT_TRUE(WaitUntilRunning(4));
}

class Version2StartTest : private Engine::TempFolder, public StartTest {
 protected:
  // TempFolder comes first among the bases, so its path exists when StartTest receives it. The
  // package is then built into it from the build's own assets, with the manifest version as the
  // difference under test.
  Version2StartTest() : StartTest({.packaged = Path()}) {
    // The build's package holds both settings files.
    Pack::MakePackage({.assets = Folders::Packaged().parent_path() / "assets",
                       .settings = Folders::Packaged(),
                       .output = Path(),
                       .manifestVersion = AssetBundleManagerVersion::V2_experiment});
  }
};

TEST_F(Version2StartTest, StartsInTheSameWay) {
  StartClient(Boot::Full);
  ASSERT_TRUE(WaitUntilRunning(600));
  // Without this check the test would also pass if the start fell back to another loader that can
  // read the assets.
  EXPECT_TRUE(KwResources::ResLoader().As<AssetBundleMgrV2>());
  ExpectAssetsLoad();
}

}  // namespace
}  // namespace KwFramework
