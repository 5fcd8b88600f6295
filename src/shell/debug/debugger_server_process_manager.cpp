/*
 * Start gives each registered row one processor instance, which its lambda keeps alive and which
 * serves message after message under the row's IntTag.
 */
#include "shell/debug/debugger_server_process_manager.h"

#include "shell/debug/debugger_network.h"

namespace KwFramework {

void DebuggerServerProcessManager::Start() {
  for (const ClassData& row : GetAllClassDatas()) {
    Debugger_NetworkServer::AddLogicProcess(
        row.Attribute.IntTag, [process = CreateInstance(row)](const std::string& content) {
          return process->OnReceiveMsg(content);
        });
  }
}

}  // namespace KwFramework
