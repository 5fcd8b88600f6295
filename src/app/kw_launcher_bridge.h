// Carries the start from the code loader through the framework's managers to the model layer.
#pragma once

namespace KwLauncherBridge {

// Whatever a step throws ends the start there.
void Start(bool isScriptVm, bool isReflection);

}  // namespace KwLauncherBridge
