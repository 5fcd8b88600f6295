#include "engine/window/frame_pacer.h"

#include <algorithm>

namespace Engine {
namespace {

// One more than the usual rate: a display of 59.94 Hz that reports 59 still gets every refresh.
constexpr int kReportedRefreshesASecond = 60;

}  // namespace

// Where presenting waits for the refresh, a frame may begin a little less than a refresh after the
// one before it: a display reports its rate as a whole number, rounded or cut, and may run a little
// faster, and frames spaced wider than its real refresh would now and then miss one. Frames asked
// for sooner than that, several in a row, are not held back by vsync, and each then waits for a
// whole refresh, so that there are no more frames than refreshes. A frame that began late does not
// earn the next one an early start, or two frames could share a refresh.
FramePacer::Clock::time_point FramePacer::NextStart(Clock::time_point now,
                                                    Clock::duration refresh) {
  const Clock::duration slack = refresh / kReportedRefreshesASecond;
  Clock::time_point start = now;
  if (hasStarted) {
    const bool isEarly = now < allowance + refresh - slack;
    earlyInARow = isEarly ? std::min(earlyInARow + 1, kEarlyWithoutVsync) : 0;
    if (isEarly) {
      start = allowance + (earlyInARow >= kEarlyWithoutVsync ? refresh : refresh - slack);
    }
  }
  allowance = start;
  hasStarted = true;
  return start;
}

}  // namespace Engine
