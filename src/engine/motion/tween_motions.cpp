/*
 * Plays travel along a line of points and shakes made of random offsets.
 */
#include "engine/motion/tween_motions.h"

#include <numbers>

#include "engine/random.h"

namespace Engine {

// Makes the node's own place the first point, so the list is not empty when Show reads its back.
void Travel::Begin(Node node) {
  points.insert(points.begin(), node.WorldPosition());
  for (size_t i = 1; i < points.size(); ++i) {
    length += (points[i] - points[i - 1]).Length();
  }
}

void Travel::Show(Node node, float progress) const {
  float ahead = length * progress;
  for (size_t i = 1; i < points.size() && progress < 1; ++i) {
    const float leg = (points[i] - points[i - 1]).Length();
    // Strict, so a leg of length 0 is passed over and never divides. With legs of 10 and 10,
    // progress 0.75 lands 5 into the second.
    if (ahead < leg) {
      node.SetWorldPosition(Lerp(points[i - 1], points[i], ahead / leg));
      return;
    }
    ahead -= leg;
  }
  node.SetWorldPosition(points.back());
}

Shake::Shake(void (*nudge)(Node, Vec2), float strength, double seconds, ShakeStyle style)
    : nudge(nudge), offsets(1) {
  constexpr double kFewestSwings = 2;
  constexpr double kMostSwings = 1000;
  constexpr float kSpread = std::numbers::pi_v<float> / 3;
  const int swings = static_cast<int>(
      std::clamp(std::round(seconds * style.swingsPerSecond), kFewestSwings, kMostSwings));
  // Half a second at 10 swings per second gives 5 swings, which fade as 1, 0.8, 0.6, 0.4 and 0.2.
  for (int i = 0; i < swings; ++i) {
    // From side to side, each time at another slant.
    const float side = i % 2 == 0 ? 1 : -1;
    const float slant = Random::Between(-kSpread, kSpread);
    const float fade = style.fadesOut ? 1 - static_cast<float>(i) / static_cast<float>(swings) : 1;
    offsets.push_back(Vec2{std::cos(slant), std::sin(slant)} * (side * strength * fade));
  }
  offsets.emplace_back();
}

void Shake::Show(Node node, float progress) {
  const float position = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(offsets.size() - 1);
  const size_t swing = std::min(static_cast<size_t>(position), offsets.size() - 2);
  const Vec2 offset =
      Lerp(offsets[swing], offsets[swing + 1], position - static_cast<float>(swing));
  // Adds only the change since the last call, so other changes to the value survive and the
  // closing zero offset takes the shake back out.
  nudge(node, offset - std::exchange(applied, offset));
}

}  // namespace Engine
