// Passes SDL's events on to the input and to the scene.
#pragma once

#include "engine/scene/node.h"

union SDL_Event;

namespace Engine {

class SdlEvents {
 public:
  // Handles all that have arrived. SDL reports the first finger as a mouse, and SIGINT and SIGTERM
  // as a quit.
  void Poll(Vec2 windowSize);

  bool IsMinimised() const { return minimised; }

 private:
  void Handle(const SDL_Event& event, Vec2 windowSize);
  void HandleWindowChange(int change);
  void FollowFocus(Vec2 windowSize);

  bool minimised = false;
  Node typingInto;
};

}  // namespace Engine
