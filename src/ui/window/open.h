// How the game opens, closes and addresses windows.
#pragma once

#include <optional>

#include "engine/kit/value.h"
#include "ui/window/ids.h"

namespace ZoHotfix {

// Loads the window if it is absent, then shows it; an open one stays as it is. Unless a layer is
// given, the tips, the common dialog, the reward popup and the checkout go on Top, others on
// Center.
void OpenWindow(WinEnum window, std::optional<UILayer> layer = {});
// The same, and then sends it the message.
void OpenWindow(WinEnum window, WinMsg message, Value data = {}, std::optional<UILayer> layer = {});

// Does nothing to a window that is not open, loaded or not.
void CloseWindow(WinEnum window);
bool IsWindowOpen(WinEnum window);

// The message waits if the window is not loaded.
void SendToWindow(WinEnum window, WinMsg message, Value data = {});

}  // namespace ZoHotfix
