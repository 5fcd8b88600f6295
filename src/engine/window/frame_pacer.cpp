#include "engine/window/frame_pacer.h"

#include <algorithm>

namespace Engine {
namespace {

// One more than the usual rate: a display of 59.94 Hz that reports 59 still gets every refresh.
constexpr int kReportedRefreshesASecond = 60;

}  // namespace

// A frame may begin a little less than a refresh after the one before it: a display reports its
// rate as a whole number, rounded or cut, and may run a little faster, and frames spaced wider
// than its real refresh would now and then miss one where vsync holds presenting back. A frame
// that began late does not earn the next one an early start, or two frames could share a refresh.
FramePacer::Clock::time_point FramePacer::NextStart(Clock::time_point now,
                                                    Clock::duration refresh) {
  const Clock::duration spacing = refresh - refresh / kReportedRefreshesASecond;
  const Clock::time_point start = hasStarted ? std::max(now, allowance + spacing) : now;
  allowance = start;
  hasStarted = true;
  return start;
}

}  // namespace Engine
