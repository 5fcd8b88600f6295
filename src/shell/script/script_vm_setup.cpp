#include "shell/script/script_vm_setup.h"

#include "shell/script/script_adapters.h"
#include "shell/script/script_bindings.h"

namespace ZoModel {

using KwFramework::ScriptDomain;

ScriptVmStaticMethod::ScriptVmStaticMethod(Ref<ScriptDomain> domain, std::string_view typeName,
                                           const std::string& methodName, int paramsCount)
    : IStaticMethod(paramsCount),
      appDomain(std::move(domain)),
      method(appDomain->GetMethod(typeName, methodName, paramsCount)) {}

void ScriptVmStaticMethod::Invoke(Arguments arguments) {
  method->Call(std::vector<Value>(arguments.begin(), arguments.end()));
}

void ScriptVmSetup::RegisterAdapters(TypeTable& types) {
  types.Add(ScriptVmAdapterAttribute{&KwFramework::RegisterRoutineAdapter});
}

void ScriptVmSetup::InitScriptVm(ScriptDomain& domain, const TypeTable& types) {
  KwFramework::ScriptVmDelegateHelper::Register(domain);
  for (const auto& binding : types.RowsOf<ScriptVmBindingAttribute>()) {
    binding.Register(domain);
  }
  for (const auto& adapter : types.RowsOf<ScriptVmAdapterAttribute>()) {
    adapter.Register(domain);
  }
  KwFramework::RegisterJsonRedirections(domain);
}

}  // namespace ZoModel
