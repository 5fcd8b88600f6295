/*
 * Moves a bullet each frame by speed times frame time, up and down between the edges until SetLock
 * is called, and from then on straight to the locked point.
 */
#include "battle/field/bullet.h"

#include <numbers>

#include "engine/clock.h"

namespace ZoHotfix {
namespace {

// In world units.
constexpr float kSpeed = 10;
constexpr float kEdge = 8.05f;

}  // namespace

void Bullet::SetLock(Vec2 target) {
  IsLock = true;
  TargetPos = target;
  const Vec2 way = target - GetNode().WorldPosition();
  // Zero degrees is straight up; a target straight to the right, way (1, 0), gives -90.
  GetNode().Find("Image").SetRotation(std::atan2(-way.x, way.y) * 180 / std::numbers::pi_v<float>);
}

void Bullet::OnFrame() {
  const float distance = kSpeed * static_cast<float>(Clock::DeltaTime());
  if (IsLock) {
    Home(distance);
  } else {
    Bounce(distance);
  }
}

void Bullet::Bounce(float distance) {
  Vec2 position = ToWorld(GetNode().LocalPosition());
  if (std::abs(position.y) >= kEdge) {
    // Chosen by side, not by reversing, so a bullet still past the edge on the next frame keeps
    // heading inward.
    Turn(position.y > 0 ? Direction::Down : Direction::Up);
  }
  position.y += CurrentDirection == Direction::Up ? distance : -distance;
  GetNode().SetLocalPosition(ToCanvas(position));
}

void Bullet::Turn(Direction direction) {
  CurrentDirection = direction;
  GetNode().Find("Image").SetScale({1, direction == Direction::Up ? 1.0f : -1.0f});
}

void Bullet::Home(float distance) {
  const Vec2 position = GetNode().WorldPosition();
  const float left = (TargetPos - position).Length();
  // Also covers a distance of zero, which would otherwise be the divisor.
  GetNode().SetWorldPosition(left <= distance ? TargetPos
                                              : Lerp(position, TargetPos, distance / left));
}

}  // namespace ZoHotfix
