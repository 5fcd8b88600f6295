#include "engine/window/frame_pacer.h"

#include <algorithm>

namespace Engine {

// A frame may begin one refresh after the one before it. A frame that began late does not earn
// the next one an early start, or two frames could share one refresh.
FramePacer::Clock::time_point FramePacer::NextStart(Clock::time_point now,
                                                    Clock::duration refresh) {
  const Clock::time_point start = hasStarted ? std::max(now, allowance + refresh) : now;
  allowance = start;
  hasStarted = true;
  return start;
}

}  // namespace Engine
