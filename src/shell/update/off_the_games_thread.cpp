/*
 * Limits how long polling a job may block, by the wall time left to the frame.
 */
#include "shell/update/off_the_games_thread.h"

#include <algorithm>

#include "engine/clock.h"

namespace KwFramework::VersionContorller {

std::chrono::milliseconds WaitLeftInFrame() {
  if (!Engine::Clock::IsVirtual()) {
    return {};
  }
  const double seconds = std::max(kRunSecondsAFrame - Engine::Clock::FrameWallSeconds(), 0.0);
  // Rounds up: 3.2 ms spent leaves 0.8 ms, which becomes 1 ms, where truncation would give no
  // wait.
  return std::chrono::ceil<std::chrono::milliseconds>(std::chrono::duration<double>(seconds));
}

}  // namespace KwFramework::VersionContorller
