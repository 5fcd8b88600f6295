// Starts the framework bridge in the code that the settings choose.
#pragma once

#include <string>

#include "engine/kit/callback.h"
#include "shell/settings/game_config.h"

namespace KwFramework::ScriptLoder {

// Below the platform folder. It is a script or a shared object, as the mode says.
inline constexpr std::string_view DLLPATH = "/Hotfix/hotfix.dll";

// What the program brings, and this folder cannot see.
struct Program {
  // The bridge's Start, which is told whether it runs in the script VM and whether in a module.
  Callback<bool, bool> startBridge;
  // Loads the file at this path into the script VM, and starts the bridge in it.
  Callback<const std::string&> startScript;
};

void SetProgram(Program program);

// An empty root means the built-in code, which starts at once. A code file starts in the
// scheduler's next pass. A failure is logged, and `onFailure` is told the reason.
void Load(const std::string& codeRoot, HotfixCodeRunMode mode,
          Callback<const std::string&> onFailure);

}  // namespace KwFramework::ScriptLoder
