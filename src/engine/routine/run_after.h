// A routine that waits, then does one thing. Whoever starts it decides when it may be cut short.
#pragma once

#include "engine/kit/callback.h"
#include "engine/routine/routine.h"

namespace Engine {

Routine RunAfter(double seconds, Action action);

}  // namespace Engine
