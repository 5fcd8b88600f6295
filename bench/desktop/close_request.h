// The close that a window manager asks for when the player closes a window.
#pragma once

#include <string>

namespace Bench {

// Sends the window (an X window id, as xdotool names it) WM_DELETE_WINDOW, which SDL takes as the
// player's close, where xdotool's own close destroys the window under the program. Returns the
// monotonic clock (`Now`) as the request left for the display.
double AskToClose(const std::string& window);

}  // namespace Bench
