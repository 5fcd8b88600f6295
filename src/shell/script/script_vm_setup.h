// The model layer's side of the script VM: calling a script's static method, and preparing a domain
// from the rows of a table.
#pragma once

#include "core/components/type_table.h"
#include "core/helpers/static_method.h"
#include "shell/script/script_domain.h"

namespace ZoModel {

class ScriptVmStaticMethod final : public IStaticMethod {
 public:
  // Throws when the domain has no such method.
  ScriptVmStaticMethod(Ref<KwFramework::ScriptDomain> domain, std::string_view typeName,
                       const std::string& methodName, int paramsCount);

 private:
  void Invoke(Arguments arguments) override;

  Ref<KwFramework::ScriptDomain> appDomain;
  Ref<KwFramework::ScriptObject> method;
};

// Rows that mark what adapts a compiled base for scripts, and what binds compiled methods.
struct ScriptVmAdapterAttribute {
  void (*Register)(KwFramework::ScriptDomain&);
};
struct ScriptVmBindingAttribute {
  void (*Register)(KwFramework::ScriptDomain&);
};

namespace ScriptVmSetup {

// The adaptor that lets a script wait.
void RegisterAdapters(TypeTable& types);
// For a domain of the model layer's own. The hotfix code's is prepared by ScriptVmHelper.
void InitScriptVm(KwFramework::ScriptDomain& domain, const TypeTable& types);

}  // namespace ScriptVmSetup
}  // namespace ZoModel
