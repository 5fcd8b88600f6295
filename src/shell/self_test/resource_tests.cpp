// The self-tests of the resource facade. They give it a manager of their own, while the game's is
// set aside with all that it has loaded.
#include <optional>

#include "core/text/json_helper.h"
#include "engine/console.h"
#include "engine/kit/global.h"
#include "engine/storage/files.h"
#include "shell/files/path.h"
#include "shell/resources/kw_resources.h"
#include "shell/self_test/unit_test.h"

namespace KwFramework::UnitTest {

namespace {

constexpr int kLast = 10000;
constexpr size_t kTestAssets = 5;

// The optional tells "nothing set aside" from "a null manager set aside", so Restore can put back
// even a null one.
struct SetAside {
  std::optional<Ref<IResMgr>> live;
};

// The game's manager is taken out before LoadNow, so the tests load into one of their own.
void Register(const std::string& root) {
  Global<SetAside>().live = std::exchange(KwResources::ResLoader(), nullptr);
  KwResources::LoadNow(root);
}

void Restore() {
  // Emptying the slot makes a second call do nothing. The test's own manager may be null, if
  // loading it failed, and is unloaded only after the game's is back in place.
  if (const auto live = std::exchange(Global<SetAside>().live, {})) {
    if (const Ref<IResMgr> own = std::exchange(KwResources::ResLoader(), *live)) {
      own->UnloadAllAsset();
    }
  }
}

// A path that leads to no asset must give null, not throw.
void Load() {
  Assert::IsTrue(KwResources::Load<Node>("AssetTest/Cube") &&
                 KwResources::Load<Node>("AssetTest/Particle"));
  Assert::IsNull(KwResources::Load<Node>("CubeSVN"));
  Assert::IsNull(KwResources::Load<Node>("null"));
}

void LoadAll() {
  Assert::Equals(KwResources::LoadALL<Sprite>("Art/icons/coin").size(), size_t{1});
}

void GetAssets() {
  const auto all = KwResources::ResLoader()->GetAssets("AssetTest", "");
  Console::Info(JsonHelper::ToJson(all));
  Assert::Equals(all.size(), kTestAssets);

  // An empty second argument matched everything above; "Cu" must leave only the cube. The path is
  // compared in lower case, so AssetTest/Cube and assettest/cube both pass.
  const auto matching = KwResources::ResLoader()->GetAssets("AssetTest", "Cu");
  Assert::Equals(matching.size(), size_t{1});
  Assert::Equals(IPath::ToLower(matching.front()), "assettest/cube", "资源获取出错");
}

// The folder comes as a function, so it is asked for when Register runs, not when the table of
// tests is built.
TestClass TestsBelow(std::filesystem::path (*root)(), const std::string& name,
                     const std::string& description) {
  std::vector<TestMethodData> tests{
      {"Register", "初始化", [root] { Register(root()); }},
      {"Load", "加载测试", Load},
      {"LoadALL", "加载测试2", LoadAll},
      {"GetAssets", "路径获取测试", GetAssets},
  };
  return {"Code.KwFramework.UnitTest.APITest_AssetsManager_" + name, description, tests, Restore};
}

}  // namespace

TestClass DevResourceTests() {
  return TestsBelow(Folders::Writable, "DevResource", "资源管理测试-DevResource");
}

TestClass AssetsBundleTests() {
  TestClass tests = TestsBelow(Folders::Packaged, "AssetsBundle", "资源管理测试-Assetbundle");
  // The high order sorts this behind the tests that need loaded assets. Restore follows as the
  // class's clean-up, so it is still the test's manager that gets unloaded.
  tests.tests.push_back({"Close", "关闭", KwResources::UnloadAll, kLast});
  return tests;
}

}  // namespace KwFramework::UnitTest
