// The one source of time: the device's, or a virtual one that only frames advance.
#pragma once

#include <chrono>
#include <cstdint>

namespace Engine::Clock {

// Sums of frame times fall short of round numbers; without this a wait could take a frame more.
inline constexpr double kTolerance = 1e-6;

// Whether `seconds` has got as far as `due`.
constexpr bool HasReached(double seconds, double due) {
  return seconds + kTolerance >= due;
}

// Seconds of game time at the start of this frame.
double Time();
// Seconds between the last frame and this one.
double DeltaTime();
int64_t FrameCount();
// Seconds on the wall since this frame began, on the virtual clock too: work that a frame takes on
// beyond its own stops at a budget of them, so that the frame keeps its pace.
double FrameWallSeconds();

// Milliseconds since 1970-01-01 00:00:00 UTC.
int64_t UtcMilliseconds();
// What local time is ahead of UTC; 0 on the virtual clock.
std::chrono::seconds LocalOffset();

// Sets the wall clock, which from now on moves only with the frames.
void SetVirtual(int64_t utcMilliseconds);
bool IsVirtual();

// Called by the frame loop.
void Advance(double seconds);

}  // namespace Engine::Clock
