// Keeps the frames to the display's rate, whether or not presenting waits for the refresh.
#pragma once

#include <chrono>

namespace Engine {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // When the next frame may begin, if it is asked for at `now`. Over any stretch of time there is
  // at most one frame for each refresh of the display: where vsync holds presenting back, that
  // comes out as no wait at all, also on a display whose whole rate is a little below its real
  // one; where it does not, the frames are spaced a refresh apart.
  Clock::time_point NextStart(Clock::time_point now, Clock::duration refresh);

 private:
  // Frames asked for early, in a row, after which presenting is taken not to wait for the refresh.
  static constexpr int kEarlyWithoutVsync = 3;

  // The time at which the last frame began, moved on for each refresh it was owed.
  Clock::time_point allowance;
  bool hasStarted = false;
  // Until vsync is seen, it is not assumed.
  int earlyInARow = kEarlyWithoutVsync;
};

}  // namespace Engine
