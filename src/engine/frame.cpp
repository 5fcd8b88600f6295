#include "engine/frame.h"

#include <array>
#include <vector>

#include "engine/clock.h"
#include "engine/console.h"
#include "engine/kit/global.h"

namespace Engine {
namespace {

struct Schedule {
  std::array<std::vector<Action>, static_cast<size_t>(FramePhase::End) + 1> phases;
};

}  // namespace

void EveryFrame(FramePhase phase, Action step) {
  Global<Schedule>().phases[static_cast<size_t>(phase)].push_back(std::move(step));
}

void RunFrame(double seconds) {
  Clock::Advance(seconds);
  for (const std::vector<Action>& steps : Global<Schedule>().phases) {
    // By index: a step may use a service for the first time.
    for (size_t i = 0; i < steps.size(); ++i) {
      Guarded(steps[i]);
    }
  }
}

}  // namespace Engine
