// Starts the framework bridge in the code that the settings choose.
#pragma once

#include <string>

#include "engine/kit/callback.h"
#include "shell/settings/game_config.h"

namespace KwFramework::ScriptLoder {

// A bridge's Start, which is told whether it runs in the script VM and whether in a code module.
using Bridge = Callback<bool, bool>;

// The program names its own bridge, which this folder cannot see.
void SetBuiltInBridge(Bridge bridge);

// An empty root means the built-in code. Throws when the code cannot be started.
void Load(const std::string& codeRoot, HotfixCodeRunMode mode);

}  // namespace KwFramework::ScriptLoder
