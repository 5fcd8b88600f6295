/*
 * Start takes the program through its bring-up in one pass: code mode, managers, hotfix hook,
 * launcher callbacks and finally the model layer's entry. The managers come from the type table
 * and go through their phases together, in the table's order.
 */
#include "app/kw_launcher_bridge.h"

#include "app/model_init.h"
#include "core/components/game.h"
#include "core/define.h"
#include "shell/ienumerator_tool.h"
#include "shell/launcher/kw_launcher.h"
#include "shell/manager_base.h"
#include "shell/script/script_vm_helper.h"
#include "shell/self_test/test_runner.h"
#include "shell/settings/config.h"

namespace KwLauncherBridge {

using namespace KwFramework;

namespace {

constexpr double kSecondsUntilSelfTests = 5;

std::vector<Ref<IMgr>> CreateManagers(const ZoHotfix::TypeTable& types) {
  std::vector<Ref<IMgr>> managers;
  for (const ManagerRow& row : types.RowsOf<ManagerRow>()) {
    // The reference is to the manager itself, not to its place in the vector, so `typeid` gives
    // the concrete class.
    const IMgr& manager = *managers.emplace_back(row.instance());
    KwDebug::Log("加载管理器-" + FullTypeName(typeid(manager)), "green");
  }
  return managers;
}

// The callbacks hold their own references, which keep the hook alive after Start returns. Without
// a hook, the launcher's callbacks stay untouched.
void StartHotfixHook(const Ref<IGameStart>& hook, KwLauncher& launcher) {
  if (hook) {
    hook->Start();
    launcher.OnUpdate = [hook] { hook->Update(); };
    launcher.OnLateUpdate = [hook] { hook->LateUpdate(); };
  }
}

// Both conditions are read when the wait is over, not when it is set up.
void RunSelfTestsIfAsked() {
  if (Config::Current()->IsExcuteHotfixUnitTest && ScriptVmHelper::IsRunning()) {
    UnitTest::ScriptVmTestRunner().RunHotfixUnitTest();
  }
}

}  // namespace

void Start(bool isScriptVm, bool /*isReflection*/) {
  KwDebug::Log("解释执行:" + ToText(isScriptVm), "yellow");
  Define::SetScriptVm(Config::Current()->CodeRunMode == HotfixCodeRunMode::ByScriptVm);

  const ZoHotfix::TypeTable& types = HotfixTypes();
  const std::vector<Ref<IMgr>> managers = CreateManagers(types);
  for (const Ref<IMgr>& manager : managers) {
    manager->CheckTypes(types);
  }
  // A pass of its own, so that every manager has checked the types before any Init runs; likewise,
  // every Init is over before any manager starts.
  for (const Ref<IMgr>& manager : managers) {
    manager->Init();
  }

  const Ref<KwLauncher> launcher = KwLauncher::Inst();
  StartHotfixHook(isScriptVm ? ScriptVmHelper::CreateGameStart(GameStartIndex::Hotfix)
                             : CreateGameStart(types, GameStartIndex::Hotfix),
                  *launcher);
  launcher->OnKwFrameInitialized();
  launcher->OnKwFrameInitializedForTest();

  for (const Ref<IMgr>& manager : managers) {
    manager->Start();
  }
  // Reached only if nothing above threw; App::IsRunning looks for this component.
  GlobalNode().Add<ZoModel::Init>();
  IEnumeratorTool::WaitingForExec(kSecondsUntilSelfTests, RunSelfTestsIfAsked);
}

}  // namespace KwLauncherBridge
