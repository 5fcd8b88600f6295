/*
 * Rotations are built from an axis and an angle, and combined by quaternion products. The formulas
 * count on quaternions of length 1.
 */
#include "samples/units/space.h"

#include <numbers>

namespace ZoModel {
namespace {

constexpr float kDegree = std::numbers::pi_v<float> / 180;

float DegreesOf(float opposite, float adjacent) {
  return std::atan2(opposite, adjacent) / kDegree;
}

}  // namespace

float AngleBetween(Vector3 a, Vector3 b) {
  // Both arguments carry the product of the two lengths, so it cancels out and neither vector
  // needs length 1.
  return DegreesOf(Cross(a, b).Length(), Dot(a, b));
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  const float half = degrees * kDegree / 2;
  return {axis * std::sin(half), std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 direction) {
  const auto [x, y, z] = direction;
  // The tilt comes first, then the turn about up. It is negated because a positive turn about x
  // dips "ahead" downwards.
  return AngleAxis(DegreesOf(x, z), kUp) * AngleAxis(-DegreesOf(y, std::hypot(x, z)), {1, 0, 0});
}

Quaternion Quaternion::Slerp(Quaternion from, Quaternion to, float share) {
  const Quaternion turn = Quaternion{from.xyz * -1, from.w} * to;
  const float sine = turn.xyz.Length();
  // Without a turn there is no axis to scale to length 1.
  if (sine == 0) {
    return from;
  }
  // Wraps into -180 to 180: a turn of 270 becomes -90.
  const float degrees = std::remainder(2 * DegreesOf(sine, turn.w), 360.0f);
  return from * AngleAxis(degrees * share, turn.xyz * (1 / sine));
}

Quaternion Quaternion::operator*(Quaternion inner) const {
  return {inner.xyz * w + xyz * inner.w + Cross(xyz, inner.xyz), w * inner.w - Dot(xyz, inner.xyz)};
}

Vector3 Quaternion::operator*(Vector3 direction) const {
  return direction + Cross(xyz, Cross(xyz, direction) + direction * w) * 2;
}

float Quaternion::Heading() const {
  const Vector3 ahead = *this * kForward;
  return DegreesOf(ahead.x, ahead.z);
}

}  // namespace ZoModel
