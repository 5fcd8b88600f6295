// A small set of assets, through the packer and back out of both resource managers.
#include <fmt/format.h>
#include <sys/stat.h>

#include "core/components/game.h"
#include "core/text/json_helper.h"
#include "engine/storage/files.h"
#include "engine/widgets/image.h"
#include "pack/archives.h"
#include "pack/packer.h"
#include "shell/files/file_helper.h"
#include "shell/files/zip_archive.h"
#include "shell/ienumerator_tool.h"
#include "shell/model/scene_change_component.h"
#include "shell/resources/asset_bundle_wapper.h"
#include "shell/resources/kw_resources.h"
#include "shell/resources/loader_task_group.h"
#include "shell/resources/manifest.h"
#include "shell/settings/config.h"
#include "shell/update/asset_config.h"
#include "support/engine_test.h"

namespace KwFramework {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Version = AssetBundleManagerVersion;

// The builder's umask while it lives: files and folders that only their owner may read.
class NarrowUmask {
 public:
  // The call that sets the new mask returns the old one, which the destructor puts back. The mask
  // belongs to the whole process, so an instance should live no longer than the packing it is
  // meant for.
  NarrowUmask() : before(umask(S_IRWXG | S_IRWXO)) {}
  ~NarrowUmask() { umask(before); }
  NarrowUmask(const NarrowUmask&) = delete;
  NarrowUmask& operator=(const NarrowUmask&) = delete;

 private:
  mode_t before;
};

// In octal, as `ls` and `chmod` show it.
std::string ModeOf(const fs::path& path) {
  struct stat status{};
  // A symbolic link is looked at itself and not followed to its target.
  EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
  // The mask takes off the bits for the kind of file: 0100644 becomes "644".
  return fmt::format("{:o}", status.st_mode & 07777);
}

// One pixel.
constexpr char kPng[] =
    "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\1\0\0\0\1\x08\x06\0\0\0\x1f\x15\xc4\x89\0\0\0\nIDATx\x9c"
    "c\0\1\0\0\5\0\1\r\n-\xb4\0\0\0\0IEND\xae\x42`\x82";

// The parameter is the version of the package layout, and each test runs once with either.
class ResourcesTest : public Testing::EngineTest, public testing::WithParamInterface<Version> {
 protected:
  ResourcesTest() {
    // The picture contains zeros, so its size is given; the 1 is the zero that ends the literal.
    const std::string png(kPng, sizeof kPng - 1);
    Add("Art/icons/coin", ".png", png);
    // Has the same bytes as the coin and a name that ends in "coin", so a lookup by content or by
    // the end of a name would mix them up.
    Add("Art/icons/bigcoin", ".png", png);
    // The needed picture is declared as well as used, since the packer gets its dependencies from
    // `sources`.
    Add("Prefabs/Items/Coin", ".xml", R"(<image name="Coin" size="9" src="Art/icons/coin"/>)",
        {"Art/icons/coin"});
    Add("Scenes/Cave", ".xml", R"(<node name="Cave"/>)");
    Add("Scenes/Hall", ".xml", R"(<node name="Hall"/>)");
    for (const char* name : {"ant", "axe", "bee"}) {
      // Each text is its own name, so `arrived` shows which file was delivered.
      Add(std::string("Config/") + name, ".json", name);
    }
    FileHelper::WriteAllText(folder.Path() / "GameConfig.json", "{}");
    FileHelper::WriteAllText(folder.Path() / "LocalSettings.json", "{}");
    MakePackage();

    Folders::SetPackaged(packaged);
    const Node frame = Node::Create("KwFrame");
    frame.Add<IEnumeratorTool>();
    frame.Add<Config>(FileHelper::ReadAllBytes(packaged / "GameConfig.json"));
    // The device folder does not exist yet, so everything comes from the package until a test puts
    // a file there.
    KwResources::Load(folder.Path() / "device", {});
    RunFrames();
  }

  // Changes only the sources; the package follows with the next MakePackage. A path that is added
  // again replaces its file and its entry.
  void Add(const std::string& path, const std::string& extension, const std::string& content,
           std::vector<std::string> needs = {}) {
    FileHelper::WriteAllBytes(folder.Path() / (path + extension), content);
    sources[path] = {path + extension, std::move(needs)};
  }

  // Writes the index anew from `sources`, packs, and returns the configuration as read back from
  // the package, so tests compare what is really on disk.
  AssetConfig MakePackage() {
    FileHelper::WriteAllText(folder.Path() / "index.json", JsonHelper::ToJson(sources));
    Pack::MakePackage({folder.Path(), folder.Path(), packaged, {}, GetParam()});
    return AssetConfig::Parse(FileHelper::ReadAllBytes(AssetConfig::PathBelow(packaged.string())));
  }

  // V1 puts a whole folder into one archive, so both pictures share it, while V2 gives each asset
  // its own.
  static std::string PictureArchive() {
    return GetParam() == Version::V1 ? "packages/art/icons.zip" : "assets/art/icons/coin.zip";
  }

  // Gives 0 both for an archive that is not in the map and for one that is there without a user.
  static int UsesOfPicture() {
    const auto& archives = KwResources::ResLoader()->AssetbundleMap();
    return archives.contains(PictureArchive()) ? archives.at(PictureArchive())->Counter : 0;
  }

  // Returns the id of the request; the text itself arrives in a later frame.
  int LoadText(const std::string& name) {
    return KwResources::AsyncLoad<TextAsset>(
        "Config/" + name, [this](const Ref<TextAsset>& text) { arrived.push_back(text->text); });
  }

  Testing::TempFolder folder;
  // Made from `folder`, so it has to be declared after it.
  const fs::path packaged = folder.Path() / "packaged";
  Pack::Sources sources;
  std::vector<std::string> arrived;
};

INSTANTIATE_TEST_SUITE_P(BothVersions, ResourcesTest,
                         testing::Values(Version::V1, Version::V2_experiment));

TEST_P(ResourcesTest, AnAssetIsDecodedOnceAndShared) {
  const Node coin = KwResources::Load<Node>("Prefabs/Items/Coin");
  // The same asset answers to a path under Templates and to one under Prefabs.
  EXPECT_EQ(KwResources::Load<Node>("Templates/Items/Coin"), coin);
  const Ref<Sprite> picture = KwResources::Load<Sprite>("Art/icons/coin");
  ASSERT_TRUE(picture);
  EXPECT_EQ(coin.Get<Image>()->sprite, picture);
  // Assets are shared by path, not by content.
  EXPECT_NE(KwResources::Load<Sprite>("Art/icons/bigcoin"), picture);
  EXPECT_EQ(KwResources::LoadALL<Sprite>("Art/icons/coin"), std::vector{picture});

  KwResources::UnloadAsset(Asset(picture));
  // `picture` still holds the old sprite, so a new one cannot happen to get the same address.
  EXPECT_NE(KwResources::Load<Sprite>("Art/icons/coin"), picture);
}

TEST_P(ResourcesTest, WhatIsNotThereLoadsAsNothing) {
  EXPECT_FALSE(KwResources::Load<Sprite>(""));
  EXPECT_FALSE(KwResources::Load<Sprite>("Art/icons/none"));
  // The path exists, but it is a text and not a picture.
  EXPECT_FALSE(KwResources::Load<Sprite>("Config/ant"));
  // Only V2 finds a path that differs in case.
  EXPECT_EQ(static_cast<bool>(KwResources::Load<Sprite>("ART/Icons/Coin")),
            GetParam() != Version::V1);
  EXPECT_EQ(LoadText("none"), IResMgr::kUnknownPath);

  // It would lead to a real picture, but a path with ".." is refused and logged. It is the only
  // error, so the misses above are silent.
  EXPECT_FALSE(KwResources::Load<Sprite>("Art/../Art/icons/coin"));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("不合法")));
}

TEST_P(ResourcesTest, ArchivesAreCountedAndUnloadedWithTheirLastUse) {
  KwResources::Load<Node>("Prefabs/Items/Coin");
  // Each Load counts as a use of the picture's archive, and the clone does not.
  const Node clone = KwResources::Load<Node>("Prefabs/Items/Coin").Clone();
  EXPECT_EQ(UsesOfPicture(), 2);
  KwResources::UnloadAsset("Prefabs/Items/Coin");
  EXPECT_EQ(UsesOfPicture(), 1);
  KwResources::UnloadAsset("Prefabs/Items/Coin");
  EXPECT_EQ(UsesOfPicture(), 0);

  KwResources::Load<Node>("Prefabs/Items/Coin");
  const Node prototype = KwResources::Load<Node>("Prefabs/Items/Coin");
  // With true all the uses go at once, here from 2 to 0.
  KwResources::UnloadAsset("Prefabs/Items/Coin", true);
  EXPECT_EQ(UsesOfPicture(), 0);

  KwResources::UnloadAll();
  RunFrames();
  EXPECT_THAT(KwResources::ResLoader()->AssetbundleMap(), IsEmpty());
  // Unloading destroys the shared prototype, but a clone lives on together with its sprite.
  EXPECT_FALSE(prototype);
  EXPECT_TRUE(clone.Get<Image>()->sprite);
  EXPECT_TRUE(KwResources::Load<Node>("Prefabs/Items/Coin"));
}

TEST_P(ResourcesTest, RequestsCompleteInOrderAndOnlyWaitingOnesCanBeCancelled) {
  // The first request starts at once and the others queue behind it.
  const int running = LoadText("bee");
  const int waiting = LoadText("axe");
  // Its exception is logged, and the request after it must still be served.
  KwResources::AsyncLoad<TextAsset>("Config/ant", [] { throw std::runtime_error("broken"); });
  LoadText("ant");
  EXPECT_EQ(running, 0);
  EXPECT_EQ(waiting, 1);
  // "bee" is already running and arrives all the same; only "axe" is taken out.
  KwResources::LoadCancel(std::vector{running, waiting});
  EXPECT_THAT(arrived, IsEmpty());

  RunFrames(10);
  EXPECT_THAT(arrived, ElementsAre("bee", "ant"));
  EXPECT_EQ(TakeErrors().size(), 1);
}

TEST_P(ResourcesTest, AListLoadsEachKnownPathOnce) {
  // Opens the picture's archive with one use, which the list below must leave as it is.
  KwResources::Load<Sprite>("Art/icons/coin");
  AssetsByPath loaded;
  const auto ids = KwResources::AsyncLoad(
      {"Prefabs/Items/Coin", "Config/none", "Config/ant", "Config/ant"},
      [this](int done, int total) { arrived.push_back(Format("{0}/{1}", done, total)); },
      [&](const AssetsByPath& assets) { loaded = assets; });
  RunFrames(10);

  EXPECT_EQ(ids.size(), 2);
  EXPECT_THAT(arrived, ElementsAre("1/2", "2/2"));
  EXPECT_TRUE(AssetAs<Node>(loaded.at("Prefabs/Items/Coin")).Get<Image>()->sprite);
  EXPECT_EQ(UsesOfPicture(), 1) << "an archive that is already open is not counted again";
  // The second argument is the start of a name: "ant" and "axe" match, "bee" does not.
  EXPECT_EQ(KwResources::ResLoader()->GetAssets("Config", "a").size(), 2);
}

TEST_P(ResourcesTest, ADamagedArchiveOnTheDeviceGivesNothingAndStopsNoOtherRequest) {
  // A file in the device folder goes before the packaged one, so the intact archive in the package
  // is not used.
  FileHelper::WriteAllText(folder.Path() / "device/Android/Art" / PictureArchive(), "PK rubbish");
  KwResources::AsyncLoad<Sprite>("Art/icons/coin", [this](const Ref<Sprite>& sprite) {
    arrived.emplace_back(sprite ? "coin" : "-");
  });
  LoadText("ant");
  RunFrames(10);
  EXPECT_THAT(arrived, ElementsAre("-", "ant"));
  // The prefab loads without its picture. That is a second attempt at the archive, and so the
  // second error below.
  EXPECT_FALSE(KwResources::Load<Node>("Prefabs/Items/Coin").Get<Image>()->sprite);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("ab资源为空"), HasSubstr("ab资源为空")));
}

TEST_P(ResourcesTest, RepackingChangesOnlyTheArchiveOfAChangedAsset) {
  const AssetConfig before = MakePackage();
  // Lets the clock move on, so an equal Time means that it was kept from the unchanged package.
  Wait(61);
  EXPECT_EQ(MakePackage().Time, before.Time);

  Add("Config/ant", ".json", "changed");
  EXPECT_NE(MakePackage().Time, before.Time);
  // Archives are stored under a name that follows their content, so a changed one leaves its old
  // name.
  const auto isGone = [this](const AssetItem& item) {
    return !fs::exists(packaged / "Android" / item.HashName);
  };
  // In V1 the three texts share one archive, in V2 each has its own; either way one changed text
  // replaces one archive.
  EXPECT_EQ(std::ranges::count_if(before.Assets, isGone), 1);

  for (const AssetItem& item :
       AssetConfig::Parse(FileHelper::ReadAllBytes(AssetConfig::PathBelow(packaged.string())))
           .Assets) {
    EXPECT_TRUE(
        fs::equivalent(packaged / "Android" / item.HashName, packaged / "Android" / item.LocalPath))
        << item.LocalPath << " is stored once, under both names";
  }
}

// An installation that keeps the modes, and a web server that hands the folder out, read it as
// another user than the one who built it.
TEST_P(ResourcesTest, EveryoneMayReadThePackageWhateverTheBuildersUmask) {
  // As an earlier packer left it: only its owner may read it.
  for (const auto& entry : fs::recursive_directory_iterator(packaged)) {
    // Folders keep the right to enter them, without which the walk could not go on.
    fs::permissions(entry.path(), entry.is_directory()
                                      ? fs::perms::owner_all
                                      : fs::perms::owner_read | fs::perms::owner_write);
  }
  // Two cases: a package that is packed again over files with narrow modes, and one made from
  // nothing.
  const fs::path fresh = folder.Path() / "fresh";
  {
    // Ends with the block, so the mask is back before the checks.
    const NarrowUmask narrow;
    Add("Config/ant", ".json", "changed");
    MakePackage();
    Pack::MakePackage({folder.Path(), folder.Path(), fresh, {}, GetParam()});
  }
  for (const fs::path& package : {packaged, fresh}) {
    // The walk below does not visit the folder it starts from.
    EXPECT_EQ(ModeOf(package), "755");
    for (const auto& entry : fs::recursive_directory_iterator(package)) {
      EXPECT_EQ(ModeOf(entry.path()), entry.is_directory() ? "755" : "644") << entry.path();
    }
  }
}

TEST_P(ResourcesTest, ASceneChangeCompletesOnceItsSceneIsThere) {
  const auto changer = Game::Scene()->AddComponent<SceneChangeComponent>();
  // A scene that is not there fails without a frame or an Update.
  EXPECT_THROW(changer->ChangeSceneAsync("None").GetResult(), MissingObjectError);

  const ZoTask<> change = changer->ChangeSceneAsync("Cave");
  // The scene is not loaded yet, so this must neither end the change nor report progress.
  changer->Update();
  EXPECT_FALSE(change.IsCompleted());
  EXPECT_EQ(changer->Process(), 0);
  RunFrames(3);
  // Loading takes frames, but it is Update that notices the end and completes the task, so the
  // test calls it by hand.
  changer->Update();
  changer->Update();
  EXPECT_TRUE(change.IsCompleted() && Node::FindInScene("/Cave"));

  changer->Dispose();
  EXPECT_FALSE(Game::Scene()->GetComponent<SceneChangeComponent>());
}

TEST_P(ResourcesTest, ASceneAskedForInPlaceOfAnotherIsTheOneThatEndsTheChange) {
  const auto changer = Game::Scene()->AddComponent<SceneChangeComponent>();
  // Nobody waits for this one; it is still loading when the next line asks for Hall.
  changer->ChangeSceneAsync("Cave").NoAwait();
  const ZoTask<> change = changer->ChangeSceneAsync("Hall");
  // The limit turns a change that never ends into a failure instead of a hang.
  for (int frame = 0; frame < 10 && !change.IsCompleted(); ++frame) {
    RunFrames(1);
    changer->Update();
  }
  EXPECT_TRUE(change.IsCompleted());
  EXPECT_TRUE(Node::FindInScene("/Hall"));
  EXPECT_FALSE(Node::FindInScene("/Cave"));
}

using TaskGroupTest = Testing::EngineTest;

TEST_F(TaskGroupTest, KeepsToItsLimitAndOpensTheMainArchiveLast) {
  std::string started;
  std::map<std::string, LoaderTaskGroup::Report> reports;
  // The main archive is "m", two may load at a time, and "a" is named twice but must start once.
  // The callback only notes what was started and keeps each report, so the test decides when and
  // how a load ends.
  const auto group = MakeRef<LoaderTaskGroup>(
      "m", std::vector<std::string>{"a", "b", "c", "a"}, 2,
      [&](const std::string& key, bool isMain, LoaderTaskGroup::Report report) {
        started += isMain ? "M" : key;
        reports[key] = std::move(report);
      });
  group->DoNextTask();
  EXPECT_EQ(started, "ab");

  // A failure counts as finished: "a" is not tried again, makes room for "c", and does not keep
  // the main archive from starting.
  reports["a"](LoadAssetState::Fail, {});
  // Still loading elsewhere, so "b" goes back into the queue and is asked for again once "c" has
  // reported.
  reports["b"](LoadAssetState::IsLoding, {});
  EXPECT_EQ(started, "abc");
  reports["c"](LoadAssetState::Success, {});
  EXPECT_EQ(started, "abcb");
  // The last dependency is done, and only now the main archive starts.
  reports["b"](LoadAssetState::Success, {});
  EXPECT_EQ(started, "abcbM");

  EXPECT_FALSE(group->IsComplete);
  // The group is complete with the report of the main archive, not with its start.
  reports["m"](LoadAssetState::Success, {});
  EXPECT_TRUE(group->IsComplete);
}

// One path for each way out: from the root, with a backslash (doubled for JSON), and with "..".
TEST(ManifestTest, RefusesFilesOutsideTheArtFolder) {
  EXPECT_THROW(ManifestConfig(R"([{"Hash":"a","Package":"/etc/x"}])"), std::invalid_argument);
  EXPECT_THROW(ManifestConfig(R"([{"Hash":"a","Depend":["b\\c"]}])"), std::invalid_argument);
  EXPECT_THROW(V2::ManifestConfig(R"({"runtime/a":{"Path":"../a"}})"), std::invalid_argument);
}

TEST(ZipArchiveTest, ReadsItsFileAsItWasWhenOpenedAndRefusesWhatIsNoArchive) {
  const Testing::TempFolder folder;
  const fs::path file = folder.Path() / "a.zip";
  FileHelper::WriteAllBytes(file, ZipArchive::Make({{"a.txt", "first"}, {"b.png", "\x89PNG"}}));
  // Stays open while the file behind its name is replaced, and has to go on reading the old
  // content.
  const ZipArchive archive(file);

  // An update puts a new file in its place.
  FileHelper::WriteAllBytes(file, ZipArchive::Make({{"a.txt", "second"}}));
  EXPECT_THAT(archive.Names(), ElementsAre("a.txt", "b.png"));
  EXPECT_EQ(archive.Read("a.txt"), "first");
  EXPECT_EQ(ZipArchive(file).Read("a.txt"), "second");

  // Starts like a zip file, so looking at the first two bytes alone would accept it.
  FileHelper::WriteAllText(file, "PK rubbish");
  EXPECT_THROW(ZipArchive{file}, std::runtime_error);
  EXPECT_THROW(ZipArchive{folder.Path() / "missing.zip"}, std::runtime_error);
  // A FIFO would keep the opening waiting for a writer.
  fs::remove(file);
  ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
  EXPECT_THROW(ZipArchive{file}, std::runtime_error);
}

}  // namespace
}  // namespace KwFramework
