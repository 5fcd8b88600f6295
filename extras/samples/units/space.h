// Points and rotations of the units' world: x is to the right, y up and z ahead.
#pragma once

#include <cmath>

#include "core/namespaces.h"

namespace ZoModel {

struct Vector3 {
  constexpr Vector3 operator+(Vector3 other) const {
    return {x + other.x, y + other.y, z + other.z};
  }
  constexpr Vector3 operator-(Vector3 other) const {
    return {x - other.x, y - other.y, z - other.z};
  }
  constexpr Vector3 operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
  constexpr bool operator==(const Vector3&) const = default;

  float Length() const { return std::hypot(x, y, z); }

  float x = 0;
  float y = 0;
  float z = 0;
};

inline constexpr Vector3 kUp{0, 1, 0};
inline constexpr Vector3 kForward{0, 0, 1};

constexpr float Dot(Vector3 a, Vector3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

constexpr Vector3 Cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline float Distance(Vector3 a, Vector3 b) {
  return (a - b).Length();
}

// In degrees, from 0 to 180.
float AngleBetween(Vector3 a, Vector3 b);

struct Ray {
  Vector3 origin;
  Vector3 direction;
};

// No rotation unless told otherwise.
struct Quaternion {
  // About the up axis, a positive angle turns from ahead to the right. The axis has length 1.
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  // Turns "ahead" into the direction, and keeps the top up.
  static Quaternion LookRotation(Vector3 direction);
  // The short way round, at an even pace; `share` is from 0 to 1.
  static Quaternion Slerp(Quaternion from, Quaternion to, float share);

  // `inner` first, then this.
  Quaternion operator*(Quaternion inner) const;
  Vector3 operator*(Vector3 direction) const;
  bool operator==(const Quaternion&) const = default;

  // Where "ahead" points on the ground, in degrees to the right.
  float Heading() const;

  Vector3 xyz;
  float w = 1;
};

}  // namespace ZoModel
