/*
 * Headings here run anticlockwise from x, while Quaternion turns clockwise from z. The side and
 * angle tests read the sign of a cross product's y, which is positive for a clockwise turn.
 */
#include "samples/units/position_helper.h"

namespace ZoModel::PositionHelper {

Quaternion GetAngleToQuaternion(float angle) {
  // 0 becomes a turn of 90 to the right, along x, and 90 becomes no turn, along z.
  return Quaternion::AngleAxis(90 - angle, kUp);
}

Quaternion AngleToQuaternion(int angle) {
  return GetAngleToQuaternion(static_cast<float>(angle));
}

Quaternion GetVector3ToQuaternion(Vector3 source, Vector3 target) {
  return source == target ? Quaternion{.w = 0} : Quaternion::LookRotation(target - source);
}

float Distance2D(Vector3 a, Vector3 b) {
  return IgnoreYAxis(a - b).Length();
}

float Distance2D(const Unit& a, const Unit& b) {
  return Distance2D(a.Position(), b.Position());
}

float Vector3ToAngle360(Vector3 from, Vector3 to) {
  const float angle = AngleBetween(from, to);
  // From ahead to the right gives 90, and from ahead to the left 360 - 90 = 270.
  return Cross(from, to).y > 0 ? angle : 360 - angle;
}

float DistanceOfPointToVector(Vector3 start, Vector3 end, Vector3 point) {
  const float length = Distance2D(start, end);
  return length > 0 ? std::abs(Cross(end - start, point - start).y) / length
                    : Distance2D(start, point);
}

bool PointOnLeftSideOfVector(Vector3 vector, Vector3 origin, Vector3 point) {
  return Cross(vector, point - origin).y < 0;
}

std::optional<float> RayCastSphere(const Ray& ray, Vector3 center, float radius) {
  const float length = ray.direction.Length();
  const Vector3 toCenter = center - ray.origin;
  // How far the ray's line passes from the center. A ray without direction counts as a miss, which
  // also avoids dividing by 0 below.
  const float miss = length > 0 ? Cross(toCenter, ray.direction).Length() / length : radius;
  if (miss >= radius) {
    return std::nullopt;
  }
  const float toMiddle = Dot(toCenter, ray.direction) / length;
  const float halfChord = std::sqrt(radius * radius - miss * miss);
  // Nearest first. From the center of a sphere of radius 2 these are -2, which lies behind, and 2.
  for (const float distance : {toMiddle - halfChord, toMiddle + halfChord}) {
    if (distance >= 0) {
      return distance;
    }
  }
  return std::nullopt;
}

}  // namespace ZoModel::PositionHelper
