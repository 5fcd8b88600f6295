// The code file of the module mode. docs/code_files.md says how it is signed and delivered.
#include "shell/code/module_entry.h"

void KwLauncherBridge_Start(const TavrelHost* host, bool isScriptVm, bool isReflection) {
  host->Log("代码模块已启动");
  host->StartBridge(isScriptVm, isReflection);
}
