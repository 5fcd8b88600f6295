#include "shell/script/script_vm_helper.h"

#include "core/kw_debug.h"
#include "shell/code/code_signature.h"
#include "shell/files/path.h"
#include "shell/launcher/kw_launcher.h"
#include "shell/script/script_adapters.h"
#include "shell/script/script_bindings.h"
#include "shell/settings/config.h"

namespace KwFramework::ScriptVmHelper {

namespace {

struct Host {
  bool isRunning = false;
  Ref<ScriptDomain> domain;
  Ref<DebugServer> debugService;
  std::optional<std::vector<ScriptType>> hotfixTypeList;
};

}  // namespace

Ref<ScriptDomain> AppDomain() {
  return Global<Host>().domain;
}

bool IsRunning() {
  return Global<Host>().isRunning;
}

void LoadHotfix(const std::string& dllPath, bool isRegisterBindings) {
  auto& host = Global<Host>();
  host.isRunning = true;
  KwDebug::Log("DLL加载路径:" + dllPath, "red");
  const Ref<ScriptDomain> domain = host.domain = ScriptDomain::Create();
  domain->Load(CodeSignature::ReadSigned(dllPath), std::string(IPath::FileName(dllPath)));

  AdapterRegister::RegisterCrossBindingAdaptor(*domain);
  ScriptVmDelegateHelper::Register(*domain);
  RegisterValueTypeBinders(*domain);
  if (isRegisterBindings) {
    RegisterBindings(*domain);
  }
  RegisterJsonRedirections(*domain);

  if (KwLauncher::Inst() && Config::Current()->IsDebuggerScriptVm) {
    host.debugService = StartDebugService(domain, kDebugPort);
    Console::Info("热更调试器 准备待命~");
  }
  domain->Invoke("HotfixCheck", "Log");
}

void Close() {
  Global<Host>().debugService = nullptr;
  Global<Host>().domain = nullptr;
}

const std::vector<ScriptType>& GetHotfixTypes() {
  auto& host = Global<Host>();
  if (!host.hotfixTypeList) {
    host.hotfixTypeList = host.domain ? host.domain->LoadedTypes() : std::vector<ScriptType>();
  }
  return *host.hotfixTypeList;
}

Ref<ScriptObject> CreateScriptVmInstance(const ScriptType& type) {
  return type.table->Domain()->Instantiate(type.table);
}

Ref<IGameStart> CreateGameStart(GameStartIndex index) {
  for (const ScriptType& type : GetHotfixTypes()) {
    const Value mark = type.marks->Get("GameStart");
    if (mark && NumberOf(mark) == static_cast<int>(index)) {
      return MakeRef<IGameStartAdapter>(CreateScriptVmInstance(type));
    }
  }
  return nullptr;
}

Ref<DebugServer> StartDebugService(const Ref<ScriptDomain>& domain, uint16_t port) {
  const auto service = MakeRef<DebugServer>();
  service->AddLogicProcess(kListTypes, [domain](const std::string&) {
    std::string names;
    for (const ScriptType& type : domain->LoadedTypes()) {
      names += type.FullName + '\n';
    }
    return names;
  });
  service->AddLogicProcess(kBytesInUse,
                           [domain](const std::string&) { return ToText(domain->BytesInUse()); });
  service->Listen(port);
  return service;
}

}  // namespace KwFramework::ScriptVmHelper
