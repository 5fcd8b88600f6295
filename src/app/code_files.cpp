/*
 * Connects loaded code with the compiled program in both directions. RegisterCodeFileSupport fills
 * the type table with methods under a class and method name, a widget type and the self-tests;
 * StartScript loads a script and then calls the bridge in it by such a name.
 */
#include "app/code_files.h"

#include "app/hotfix_init.h"
#include "app/kw_launcher_bridge.h"
#include "app/start_hooks.h"
#include "core/helpers/static_method.h"
#include "shell/launcher/ui_component_types.h"
#include "shell/script/script_vm_helper.h"
#include "shell/self_test/unit_test.h"
#include "ui/behaviours/ibutton.h"

namespace App {

using namespace KwFramework;

namespace {

// A free function for the table's row, since the hook's Start needs an object; the one made here
// lasts only for this call.
void StartCompiledHook() {
  HotfixGameStart().Start();
}

UnitTest::TestClass StartLogicTests() {
  const auto gameStartLogic = [] {
    UnitTest::Assert::IsTrue(HotfixGameStart::IsAwake(), "热更启动器未执行");
  };
  return {"Tests.LogicTest_KwFramework", "框架流程测试", {{"GameStartLogic", "", gameStartLogic}}};
}

}  // namespace

void RegisterCodeFileSupport(ZoHotfix::TypeTable& types) {
  types.Add(StaticMethodRow("KwLauncherBridge", "Start", &KwLauncherBridge::Start));
  types.Add(StaticMethodRow("ZoHotfix.Init", "Start", &ZoHotfix::Init::Start));
  types.Add(StaticMethodRow("Game.HotfixGameStart", "Start", &StartCompiledHook));
  types.Add(StaticMethodRow("KwFramework.UnitTest.Assert", "Log", &UnitTest::Assert::Log));

  types.Add(UIComponentType::Of<Quelm::IButton>());

  types.Add(UnitTest::DataListenerTests());
  types.Add(UnitTest::SqliteTests());
  types.Add(StartLogicTests());
  types.Add(UnitTest::DevResourceTests());
  types.Add(UnitTest::AssetsBundleTests());
}

void StartScript(const std::string& path) {
  ScriptVmHelper::LoadHotfix(path, true);
  // Must follow the load. The arguments are the bridge's `isScriptVm` and `isReflection`.
  ScriptVmHelper::AppDomain()->Invoke("KwLauncherBridge", "Start", {true, false});
}

}  // namespace App
