/*
 * Runs each count as a routine, which Start launches after stopping the one before.
 */
#include "ui/widgets/countdown.h"

#include <algorithm>

#include "engine/clock.h"

namespace ZoHotfix {
namespace {

Routine CountDown(int64_t seconds, Callback<int64_t> show, Action onEnd) {
  // Even a count of 0 ends only after Start has returned.
  const double startedAt = Clock::Time();
  co_await NextFrame();
  for (int64_t passed = 1; passed <= seconds && show; ++passed) {
    // Each wait aims at a whole second since the start, so delays do not add up: after a tick at
    // 3.2 seconds the next wait is 0.8.
    co_await Seconds(startedAt + static_cast<double>(passed) - Clock::Time());
    show(seconds - passed);
  }
  onEnd();
}

}  // namespace

void Countdown::Start(int64_t seconds, Callback<int64_t> show, Action onEnd) {
  Stop();
  seconds = std::max<int64_t>(seconds, 0);
  run = Engine::Start(CountDown(seconds, show, std::move(onEnd)));
  show(seconds);
}

}  // namespace ZoHotfix
