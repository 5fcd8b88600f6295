// Keeps the frames to the display's rate, whether or not presenting waits for the refresh.
#pragma once

#include <chrono>

namespace Engine {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // When the next frame may begin, if it is asked for at `now`. Over any stretch of time there is
  // at most one frame for each refresh of the display: where vsync holds presenting back, that
  // comes out as no wait at all; where it does not, the frames are spaced a refresh apart.
  Clock::time_point NextStart(Clock::time_point now, Clock::duration refresh);

 private:
  // The time at which the last frame began, moved on for each refresh it was owed.
  Clock::time_point allowance;
  bool hasStarted = false;
};

}  // namespace Engine
