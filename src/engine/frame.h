// One frame of the game, and the fixed order in which the engine's services take part in it.
#pragma once

#include "engine/kit/callback.h"

namespace Engine {

enum class FramePhase {
  Input,       // fingers and keys
  Io,          // sockets, web requests and host callbacks
  Update,      // behaviours' Start and Update
  Routines,    // time-sliced routines
  Motion,      // tweens and clips
  Triggers,    // colliders
  LateUpdate,  // behaviours' LateUpdate
  Layout,      // layout groups and lists
  Audio,       // delayed sounds
  End,         // destruction of nodes
};

// Runs `step` in every frame until teardown. A service calls this when it is first used.
void EveryFrame(FramePhase phase, Action step);

// Advances the clock and runs the phases. It does not draw.
void RunFrame(double seconds);

}  // namespace Engine
