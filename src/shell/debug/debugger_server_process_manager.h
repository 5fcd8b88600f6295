// Hands the debug server the processors that are registered, each under its message id:
//
//   DebuggerServerProcessManager::Register<ListWindows>(types, 7);
#pragma once

#include "shell/manager_base.h"

namespace KwFramework {

using DebuggerServerProcessAttribute = ManagerAtrribute;

class IDebuggerServerProcess : public Shared {
 public:
  // An empty answer is not sent.
  virtual std::string OnReceiveMsg(const std::string& content) = 0;
};

class DebuggerServerProcessManager
    : public ManagerBase<DebuggerServerProcessManager, DebuggerServerProcessAttribute,
                         IDebuggerServerProcess> {
 public:
  void Start() override;
};

}  // namespace KwFramework
