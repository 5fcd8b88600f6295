// Passes SDL's events on to the input and to the scene.
#pragma once

#include <utility>

#include "engine/scene/node.h"

union SDL_Event;

namespace Engine {

// A close of the window (SDL's quit): logged, as a signal is, and the game asked to quit from when
// SDL saw it (the event's time).
void SeeAClose(const SDL_Event& close);

class SdlEvents {
 public:
  // Handles all that have arrived. SDL reports the first finger as a mouse, and a close of the
  // window as a quit; signals are the program's own (EndWatch).
  void Poll(Vec2 windowSize);

  bool IsMinimised() const { return minimised; }
  // Whether the graphics card lost every texture since the last call.
  bool TakeDeviceReset() { return std::exchange(deviceReset, false); }

 private:
  void Handle(const SDL_Event& event, Vec2 windowSize);
  void HandleWindowChange(int change);
  void FollowFocus(Vec2 windowSize);

  bool minimised = false;
  bool deviceReset = false;
  Node typingInto;
};

}  // namespace Engine
