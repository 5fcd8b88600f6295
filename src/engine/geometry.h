// Points, rectangles, colours and transforms of the one space: 750 x 1334 canvas units with the
// origin at the centre and y up, 100 of which are one world unit.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine {

struct Vec2 {
  float x = 0;
  float y = 0;

  constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
  constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
  constexpr Vec2 operator*(Vec2 other) const { return {x * other.x, y * other.y}; }
  constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
  constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
  constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
  constexpr bool operator==(const Vec2&) const = default;

  float Length() const { return std::hypot(x, y); }
};

inline constexpr Vec2 kCanvasSize{750, 1334};
inline constexpr float kCanvasUnitsPerWorldUnit = 100;

constexpr Vec2 ToCanvas(Vec2 world) {
  return world * kCanvasUnitsPerWorldUnit;
}

constexpr Vec2 ToWorld(Vec2 canvas) {
  return canvas / kCanvasUnitsPerWorldUnit;
}

struct Rect {
  Vec2 min;
  Vec2 max;

  constexpr Vec2 Size() const { return max - min; }
  constexpr Vec2 Center() const { return (min + max) / 2; }
  // The point at a fraction of the width and the height.
  constexpr Vec2 At(Vec2 fraction) const { return min + Size() * fraction; }
  constexpr bool IsEmpty() const { return max.x <= min.x || max.y <= min.y; }

  constexpr bool Contains(Vec2 point) const {
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
  }

  constexpr Rect Intersection(const Rect& other) const {
    return {{std::max(min.x, other.min.x), std::max(min.y, other.min.y)},
            {std::min(max.x, other.max.x), std::min(max.y, other.max.y)}};
  }

  constexpr bool operator==(const Rect&) const = default;
};

inline constexpr Rect kCanvas{-kCanvasSize / 2, kCanvasSize / 2};

// A distance from each side of a rectangle.
struct Edges {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;

  constexpr bool operator==(const Edges&) const = default;
};

// Each channel runs from 0 to 1. White unless told otherwise.
struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  static constexpr Color Rgb(uint32_t hex) {
    return {static_cast<float>(hex >> 16 & 0xFF) / 255, static_cast<float>(hex >> 8 & 0xFF) / 255,
            static_cast<float>(hex & 0xFF) / 255};
  }
  // "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a name such as "red".
  static std::optional<Color> Parse(std::string_view text);

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr Color operator*(Color other) const {
    return {r * other.r, g * other.g, b * other.b, a * other.a};
  }
  constexpr bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite;
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kTransparent{0, 0, 0, 0};

constexpr float Lerp(float from, float to, float t) {
  return from + (to - from) * t;
}

constexpr Vec2 Lerp(Vec2 from, Vec2 to, float t) {
  return from + (to - from) * t;
}

constexpr Color Lerp(Color from, Color to, float t) {
  return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t),
          Lerp(from.a, to.a, t)};
}

// Takes points from a node's own space to an outer one.
struct Affine {
  Vec2 xAxis{1, 0};
  Vec2 yAxis{0, 1};
  Vec2 origin;

  constexpr Vec2 ApplyToDirection(Vec2 direction) const {
    return xAxis * direction.x + yAxis * direction.y;
  }
  constexpr Vec2 Apply(Vec2 point) const { return ApplyToDirection(point) + origin; }

  // `inner` first, then this.
  constexpr Affine operator*(const Affine& inner) const {
    return {ApplyToDirection(inner.xAxis), ApplyToDirection(inner.yAxis), Apply(inner.origin)};
  }

  // None when the transform flattens its space, as a scale of 0 does.
  std::optional<Affine> Inverse() const;
  // The upright rectangle around `rect` once it is transformed.
  Rect BoundsOf(const Rect& rect) const;
};

}  // namespace Engine
