// The window that the game is played in, and the main loop.
#pragma once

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

// Ends the main loop after this frame, and starts the watchdog (EndWatch::Start).
void RequestQuit();
bool IsQuitRequested();

}  // namespace Engine
