/*
 * Keeps game time as a running sum of the steps given to Advance, beside a wall clock that is the
 * system's until SetVirtual replaces it. All of it lives in one shared State, which Advance and
 * SetVirtual change and the other functions read.
 */
#include "engine/clock.h"

#include <ctime>
#include <optional>

#include "engine/kit/global.h"

namespace Engine::Clock {
namespace {

using std::chrono::duration_cast;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;

struct State {
  nanoseconds elapsed{};
  double delta = 0;
  int64_t frames = 0;
  std::optional<nanoseconds> virtualUtc;
  std::chrono::steady_clock::time_point frameBegan = std::chrono::steady_clock::now();
};

}  // namespace

double Time() {
  return std::chrono::duration<double>(Global<State>().elapsed).count();
}

double DeltaTime() {
  return Global<State>().delta;
}

int64_t FrameCount() {
  return Global<State>().frames;
}

double FrameWallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() -
                                       Global<State>().frameBegan)
      .count();
}

int64_t UtcMilliseconds() {
  const auto& virtualUtc = Global<State>().virtualUtc;
  const nanoseconds now =
      virtualUtc ? *virtualUtc : std::chrono::system_clock::now().time_since_epoch();
  return duration_cast<milliseconds>(now).count();
}

std::chrono::seconds LocalOffset() {
  // A fixed 0 keeps results on the virtual clock independent of the device's time zone.
  if (IsVirtual()) {
    return {};
  }
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return std::chrono::seconds(local.tm_gmtoff);
}

void SetVirtual(int64_t utcMilliseconds) {
  Global<State>().virtualUtc = milliseconds(utcMilliseconds);
}

bool IsVirtual() {
  return Global<State>().virtualUtc.has_value();
}

void Advance(double seconds) {
  State& state = Global<State>();
  // Elapsed time is summed in whole nanoseconds, so each step is rounded: 30 steps of 1/30 s make
  // 30 * 33,333,333 ns = 0.99999999 s, a shortfall that kTolerance covers. The virtual clock moves
  // by the same rounded step, so the two stay together.
  const auto step = std::chrono::round<nanoseconds>(std::chrono::duration<double>(seconds));
  state.elapsed += step;
  state.delta = seconds;
  ++state.frames;
  state.frameBegan = std::chrono::steady_clock::now();
  if (state.virtualUtc) {
    *state.virtualUtc += step;
  }
}

}  // namespace Engine::Clock
