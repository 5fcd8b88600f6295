#include "app/kw_launcher_bridge.h"

#include "app/model_init.h"
#include "core/components/game.h"
#include "core/define.h"
#include "shell/launcher/kw_launcher.h"
#include "shell/manager_base.h"
#include "shell/settings/config.h"

namespace KwLauncherBridge {

using namespace KwFramework;

namespace {

std::vector<Ref<IMgr>> CreateManagers(const ZoHotfix::TypeTable& types) {
  std::vector<Ref<IMgr>> managers;
  for (const ManagerRow& row : types.RowsOf<ManagerRow>()) {
    const IMgr& manager = *managers.emplace_back(row.instance());
    KwDebug::Log("加载管理器-" + FullTypeName(typeid(manager)), "green");
  }
  return managers;
}

void StartHotfixHook(const ZoHotfix::TypeTable& types, KwLauncher& launcher) {
  if (const Ref<IGameStart> hook = CreateGameStart(types, GameStartIndex::Hotfix)) {
    hook->Start();
    launcher.OnUpdate = [hook] { hook->Update(); };
    launcher.OnLateUpdate = [hook] { hook->LateUpdate(); };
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
  for (const Ref<IMgr>& manager : managers) {
    manager->Init();
  }

  const Ref<KwLauncher> launcher = KwLauncher::Inst();
  StartHotfixHook(types, *launcher);
  launcher->OnKwFrameInitialized();
  launcher->OnKwFrameInitializedForTest();

  for (const Ref<IMgr>& manager : managers) {
    manager->Start();
  }
  GlobalNode().Add<ZoModel::Init>();
}

}  // namespace KwLauncherBridge
