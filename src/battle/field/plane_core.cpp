/*
 * Moves a target from point to point by frame time. Init must run first; after that each frame
 * drains the step timer, Step advances the index, and the parent node is placed between the
 * previous point and the current one.
 */
#include "battle/field/plane_core.h"

#include "engine/clock.h"

namespace ZoHotfix {

void PlaneCore::Init(std::vector<PlaneLocation> planeLocations, double stepSeconds) {
  PlaneLocations = std::move(planeLocations);
  index = 0;
  time = settime = stepSeconds;
  glideLeft = 0;
  IsOnMove = HasRoute();
  if (HasRoute()) {
    GetNode().Parent().SetWorldPosition(PlaneLocations.front().position);
    GetNode().Parent().SetWorldRotation(PlaneLocations.front().angle);
  }
}

void PlaneCore::OnFrame() {
  if (!IsOnMove && glideLeft <= 0) {
    return;
  }
  glideLeft -= Clock::DeltaTime();
  if (IsOnMove) {
    time -= Clock::DeltaTime();
  }
  // What a frame overshoots counts towards the next step, so the pace is even at any frame rate.
  while (IsOnMove && time <= Clock::kTolerance) {
    Step();
  }
  if (index > 0 && IsRunning()) {
    // Falls from 1 at the previous point to 0 at the current one.
    const auto left = static_cast<float>(std::max(glideLeft, 0.0) / glideSeconds);
    GetNode().Parent().SetLocalPosition(
        ToCanvas(Lerp(PlaneLocations[index].position, PlaneLocations[index - 1].position, left)));
  }
}

void PlaneCore::Step() {
  if (index + 1 >= PlaneLocations.size()) {
    IsOnMove = false;
    EndAction();
    return;
  }
  ++index;
  // Added, not assigned: with `time` at -0.01 and a step of 0.05, the next step lasts 0.04 s.
  time += settime;
  glideLeft = time;
  glideSeconds = settime;
  GetNode().SetWorldRotation(PlaneLocations[index].angle);
}

}  // namespace ZoHotfix
