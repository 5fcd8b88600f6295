// The window that the game is played in, and the main loop.
#pragma once

#include <chrono>
#include <memory>
#include <string>

namespace Engine {

class DesktopWindow {
 public:
  // Throws, with a message for the player, when there is no display. The pictures that the scene
  // shows already are decoded while the window opens.
  explicit DesktopWindow(const std::string& title);
  ~DesktopWindow();

  // Reports input, runs frames and draws them until the window is closed, a signal asks the game to
  // quit (EndWatch), or the game calls RequestQuit. Then it reports the quit and returns.
  void Run();

 private:
  class Loop;

  std::unique_ptr<Loop> loop;
};

// Ends the main loop after this frame, and starts the watchdog (EndWatch::Start) from `asked`. From
// then on the game's thread makes no awaited disk call (AwaitedDisk).
void RequestQuit(std::chrono::steady_clock::time_point asked = std::chrono::steady_clock::now());
bool IsQuitRequested();

}  // namespace Engine
