/*
 * Tests how asset bundles are counted, loaded and unloaded together with the bundles they need.
 * The fixture writes three small archives, where "a" needs "b" and "c", and "b" needs "c". Tests
 * then load by name and read the counts from DebugString.
 */
#include "shell/model/resources_component.h"

#include "core/components/game.h"
#include "core/helpers/file_helper.h"
#include "engine/frame.h"
#include "shell/files/file_helper.h"
#include "shell/registration.h"
#include "support/engine_test.h"

namespace ZoModel {
namespace {

using namespace KwFramework;

class ResourcesComponentTest : public Testing::EngineTest {
 protected:
  ResourcesComponentTest() {
    TypeTable types;
    RegisterShell(types);
    Game::EventSystem()->Add(DLLType::Model, types);
    // Loads that spread over frames move on only when the event system is updated.
    EveryFrame(FramePhase::Update, [] { Game::EventSystem()->Update(); });
    resources = Game::Scene()->AddComponent<ResourcesComponent>();

    // Assigned as a whole, so changes that an earlier test made to the shared manifest are gone.
    needs = {{"a", {"b", "c"}}, {"b", {"c"}}};
    Store("a", {{"units/Hero.xml", R"(<model name="Hero" clips="walk"/>)"}});
    Store("b", {{"runtime/clips/walk.clips", "<clips/>"}});
    Store("c", {{"Note.txt", "text"}});
  }

  static void Store(const std::string& name, const std::map<std::string, std::string>& entries) {
    KwFramework::FileHelper::WriteAllBytes(PathHelper::AppHotfixResPath() + name,
                                           ZipArchive::Make(entries));
  }

  Ref<ResourcesComponent> resources;
  // Refers to the manifest that the component itself uses, so a test can change dependencies at
  // any time.
  std::map<std::string, std::vector<std::string>>& needs =
      ResourcesComponent::AssetBundleManifestObject().directDependencies;
};

TEST_F(ResourcesComponentTest, CountsUsesAndUnloadsWithTheLast) {
  // Names are matched without regard to case. Loading "a" counts "c" once, although both "a" and
  // "b" need it; loading "b" then raises "b" and "c" to 2.
  resources->LoadBundle("A");
  resources->LoadBundle("b");
  EXPECT_EQ(resources->DebugString(), "c:2\nb:2\na:1\n");
  const Node hero = AssetAs<Node>(resources->GetAsset("A", "Hero"));
  EXPECT_TRUE(hero);

  resources->UnloadBundle("a");
  // The prototype is gone only after a frame.
  RunFrames();
  EXPECT_FALSE(hero);
  EXPECT_THROW(resources->GetAsset("a", "Hero"), MissingObjectError);
  EXPECT_THROW(resources->UnloadBundle("a"), MissingObjectError);
  EXPECT_EQ(resources->DebugString(), "c:1\nb:1\n");
}

TEST_F(ResourcesComponentTest, TwoLoadsOverTheSameFramesShareTheArchives) {
  // Both start before any archive is open, yet each load counts as a use of its own.
  const ZoTask<> first = resources->LoadBundleAsync("a");
  const ZoTask<> second = resources->LoadBundleAsync("a");
  EXPECT_FALSE(first.IsCompleted());
  RunFrames(20);
  // Rethrows the exception of a load that failed.
  first.GetResult();
  second.GetResult();
  EXPECT_EQ(resources->DebugString(), "c:2\nb:2\na:2\n");
  EXPECT_EQ(AssetAs<TextAsset>(resources->GetAsset("c", "Note"))->text, "text");
}

TEST_F(ResourcesComponentTest, AFailedLoadLeavesNothing) {
  // "c" exists and can be loaded, so its use has to be given back when "absent" is not found.
  needs["absent"] = {"c"};
  EXPECT_THAT([&] { resources->LoadBundle("absent"); },
              testing::ThrowsMessage<MissingObjectError>("assets bundle not found: absent"));
  EXPECT_THROW(resources->LoadBundle("../c"), std::invalid_argument);
  // The archive opens but its XML is broken, so this load fails later than the one before, and
  // only the task tells.
  Store("a", {{"Hero.xml", "<broken"}});
  const ZoTask<> damaged = resources->LoadBundleAsync("a");
  RunFrames(20);
  EXPECT_EQ(damaged.Status(), AwaiterStatus::Faulted);

  // "b" and "c" now need each other.
  needs["c"] = {"b"};
  EXPECT_THAT([&] { resources->LoadBundle("b"); },
              testing::ThrowsMessage<std::logic_error>("包有循环依赖，请重新标记: c b"));
  // Checked once for all four failures: none of them left a bundle or a use behind.
  EXPECT_EQ(resources->DebugString(), "");
}

}  // namespace
}  // namespace ZoModel
