/*
 * Route elements become one JSON array of evenly paced points. Each route is flattened into a list
 * of knots, a spline is laid through them, and the spline is walked in small samples that drop a
 * point whenever enough distance has been covered. Faults found on the way are thrown as
 * std::invalid_argument and rethrown with the route's place in the source.
 */
#include "content/routes.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

#include "content/expression.h"
#include "engine/geometry.h"

namespace Content {
namespace {

using Engine::Vec2;

constexpr float kDesignWidth = 1080;
constexpr float kUsualStep = 12;
constexpr int kSamplesPerSpan = 2000;

struct Knot {
  Vec2 at;
  // The distance between the points near it, which is what sets a target's pace.
  float step;
};

// Goes depth first: a leg's own points come before those of its children. Mirroring is handed down
// from the route, but the step is not, so a child leg without one falls back to kUsualStep.
void AddKnots(const Element& leg, bool mirrored, std::vector<Knot>& knots) {
  const std::string* through = leg.Find("through");
  const std::vector<std::string> numbers = Words(through ? *through : "");
  const float step = leg.Find("step") ? static_cast<float>(ToNumber(leg.Need("step"))) : kUsualStep;
  if (numbers.size() % 2 != 0 || step < 1) {
    throw std::invalid_argument("a route needs pairs of numbers, and a step of 1 or more");
  }
  for (size_t i = 0; i < numbers.size(); i += 2) {
    const Vec2 at{static_cast<float>(ToNumber(numbers[i])),
                  static_cast<float>(ToNumber(numbers[i + 1]))};
    // Mirroring flips x within the design width, so 200 becomes 1080 - 200 = 880.
    knots.push_back({{mirrored ? kDesignWidth - at.x : at.x, at.y}, step});
  }
  for (const Element& next : leg.children) {
    AddKnots(next, mirrored, knots);
  }
}

// On the Catmull-Rom spline from knot `span` to the next.
Vec2 PointOn(const std::vector<Knot>& knots, size_t span, float t) {
  const Vec2 from = knots[span].at;
  const Vec2 to = knots[span + 1].at;
  // The ends lack a neighbour, so one is extrapolated: from 10 to 20 gives 0 before and 30 after.
  // A route of two knots is thus a straight line.
  const Vec2 before = span > 0 ? knots[span - 1].at : from * 2 - to;
  const Vec2 after = span + 2 < knots.size() ? knots[span + 2].at : to * 2 - from;
  return from + ((to - before) * t + (before * 2 - from * 5 + to * 4 - after) * (t * t) +
                 ((from - to) * 3 + after - before) * (t * t * t)) *
                    0.5f;
}

// The angle is a compass heading: 0 is up and 90 is right.
nlohmann::json Point(Vec2 at, Vec2 heading) {
  const auto tenths = [](double value) { return std::round(value * 10) / 10; };
  const double degrees = std::atan2(heading.x, heading.y) * 180 / std::numbers::pi;
  return {{"x", tenths(at.x)}, {"y", tenths(at.y)}, {"angle", tenths(degrees)}};
}

nlohmann::json Trace(const std::vector<Knot>& knots) {
  nlohmann::json points = nlohmann::json::array();
  // Zero makes the very first sample emit a point, at the first knot.
  float untilNext = 0;
  for (size_t span = 0; span + 1 < knots.size(); ++span) {
    for (int sample = 0; sample < kSamplesPerSpan; ++sample) {
      const float t = static_cast<float>(sample) / kSamplesPerSpan;
      const Vec2 at = PointOn(knots, span, t);
      const Vec2 ahead = PointOn(knots, span, t + 1.0f / kSamplesPerSpan) - at;
      if (untilNext <= 0) {
        points.push_back(Point(at, ahead));
        // Adding to the remainder, rather than setting it, carries any overshoot into the next
        // gap, so the error does not build up. Between knots with steps 10 and 20 the gap halfway
        // is 15.
        untilNext += Engine::Lerp(knots[span].step, knots[span + 1].step, t);
      }
      untilNext -= std::hypot(ahead.x, ahead.y);
    }
  }
  return points;
}

}  // namespace

std::string WriteRoutes(const Element& routes) {
  nlohmann::json all = nlohmann::json::array();
  for (const Element& route : routes.children) {
    try {
      std::vector<Knot> knots;
      AddKnots(route, route.Find("mirrored") && IsTrue(route.Need("mirrored")), knots);
      if (knots.size() < 2) {
        throw std::invalid_argument("a route goes through two points at least");
      }
      all.push_back({{"id", std::lround(ToNumber(route.Need("id")))}, {"points", Trace(knots)}});
    } catch (const std::invalid_argument& fault) {
      throw SourceError(route.origin, fault.what());
    }
  }
  return all.dump() + '\n';
}

}  // namespace Content
