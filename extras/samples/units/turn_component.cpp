/*
 * The timed overloads end in Turn(Quaternion), which records a start and an end for Update to
 * blend between. The immediate ones end in SetRotation, which Update uses as well.
 */
#include "samples/units/turn_component.h"

#include "engine/clock.h"
#include "samples/units/position_helper.h"

namespace ZoModel {

void TurnComponent::Turn(Quaternion rotation, float turnTime) {
  // Starts from the present rotation, so a turn that replaces another midway does not jump.
  turning = {GetParent<Unit>()->Rotation(), rotation, turnTime, 0};
}

void TurnComponent::Turn(Vector3 targetPoint, float turnTime) {
  if (const auto rotation = Facing(targetPoint)) {
    Turn(*rotation, turnTime);
  }
}

void TurnComponent::Turn(float angle, float turnTime) {
  Turn(PositionHelper::GetAngleToQuaternion(angle), turnTime);
}

void TurnComponent::Turn2D(Vector3 direction, float turnTime) {
  // A zero direction gives the unit's own position, and so turns nothing.
  Turn(GetParent<Unit>()->Position() + direction, turnTime);
}

void TurnComponent::TurnImmediately(Quaternion rotation) {
  GetParent<Unit>()->SetRotation(rotation);
}

void TurnComponent::TurnImmediately(Vector3 targetPoint) {
  if (const auto rotation = Facing(targetPoint)) {
    TurnImmediately(*rotation);
  }
}

void TurnComponent::TurnImmediately(float angle) {
  TurnImmediately(PositionHelper::GetAngleToQuaternion(angle));
}

std::optional<Quaternion> TurnComponent::Facing(Vector3 point) const {
  const Vector3 position = GetParent<Unit>()->Position();
  if (point == position) {
    return std::nullopt;
  }
  return PositionHelper::GetVector3ToQuaternion(position, point);
}

void TurnComponent::Update() {
  if (!turning) {
    return;
  }
  // Bound by reference, so that the time added here is kept for the next Update.
  auto& [from, to, seconds, elapsed] = *turning;
  elapsed += static_cast<float>(Clock::DeltaTime());
  if (Clock::HasReached(elapsed, seconds)) {
    // Sets the exact end, as the last step may overshoot: 0.12 s of 0.1 would be a share of 1.2.
    TurnImmediately(to);
    turning.reset();
  } else {
    TurnImmediately(Quaternion::Slerp(from, to, elapsed / seconds));
  }
}

}  // namespace ZoModel
