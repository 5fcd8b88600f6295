#include "standin/game/timers.h"

#include <algorithm>

namespace Server {

namespace {

// A hundred steps of 0.01 s must reach 1 s.
constexpr double kTolerance = 1e-6;
// So that a timer which repeats, or starts itself again, lets time pass.
constexpr double kShortestInterval = 1e-3;

}  // namespace

Timer Timers::Start(double interval, Action action) {
  interval = std::max(interval, kShortestInterval);
  return due.emplace(time + interval, Entry{interval, std::move(action), {}})->second.timer;
}

void Timers::Advance(double seconds) {
  const double end = time + seconds;
  while (!due.empty() && due.begin()->first <= end + kTolerance) {
    auto next = due.extract(due.begin());
    time = next.key();
    const Entry& entry = next.mapped();
    if (!*entry.timer.cancelled && entry.action()) {
      next.key() += entry.interval;
      due.insert(std::move(next));
    }
  }
  time = end;
}

}  // namespace Server
