// Positions and angles on the ground, which is the plane of x and z.
#pragma once

#include "samples/units/unit.h"

namespace ZoModel::PositionHelper {

constexpr Vector3 RayCastXYToV3(float x, float y) {
  return {x, 0, y};
}

constexpr Vector3 RayCastV2ToV3(Vec2 point) {
  return RayCastXYToV3(point.x, point.y);
}

constexpr Vec2 IgnoreYAxis(Vector3 point) {
  return {point.x, point.z};
}

constexpr Vector3 RayCastV3ToV3(Vector3 point) {
  return RayCastV2ToV3(IgnoreYAxis(point));
}

// Degrees anticlockwise from the x axis, seen from above.
Quaternion GetAngleToQuaternion(float angle);
Quaternion AngleToQuaternion(int angle);
// Looking from `source` at `target`. All zeros when they are one point.
Quaternion GetVector3ToQuaternion(Vector3 source, Vector3 target);

float Distance2D(Vector3 a, Vector3 b);
float Distance2D(const Unit& a, const Unit& b);

// Degrees clockwise, seen from above; 360 for two of one direction.
float Vector3ToAngle360(Vector3 from, Vector3 to);
// From the endless line through `start` and `end`, or from `start` when they are one point.
float DistanceOfPointToVector(Vector3 start, Vector3 end, Vector3 point);
// For someone at `origin` who looks along `vector`.
bool PointOnLeftSideOfVector(Vector3 vector, Vector3 origin, Vector3 point);

// How far along the ray it first meets the sphere's surface. One that only grazes it misses.
std::optional<float> RayCastSphere(const Ray& ray, Vector3 center, float radius);

}  // namespace ZoModel::PositionHelper
