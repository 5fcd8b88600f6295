/*
 * Maps elapsed time from 0 to 1 to eased progress through a table of curve functions, indexed by
 * Ease and searched by name. Ease-in shapes are written out, and templates derive the out and
 * in-out forms from them.
 */
#include "engine/motion/ease.h"

#include <array>
#include <cmath>

namespace Engine {
namespace {

float Linear(float t) {
  return t;
}

float Quad(float t) {
  return t * t;
}

float Expo(float t) {
  return std::exp2(10 * (t - 1));
}

float Circ(float t) {
  return 1 - std::sqrt(1 - t * t);
}

float Back(float t) {
  constexpr float kTenPercentOvershoot = 1.70158f;
  return t * t * ((kTenPercentOvershoot + 1) * t - kTenPercentOvershoot);
}

// The ease-in curve turned by half a turn: with Quad, 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
template <float (*In)(float)>
float Out(float t) {
  return 1 - In(1 - t);
}

// Each half is the curve at half size, so they meet at 0.5: with Quad, 0.75 gives 1 - 0.25 / 2 =
// 0.875.
template <float (*In)(float)>
float InOut(float t) {
  return t < 0.5f ? In(2 * t) / 2 : 1 - In(2 - 2 * t) / 2;
}

struct Curve {
  std::string_view name;
  float (*at)(float);
};

// In the order of Ease.
constexpr std::array<Curve, static_cast<size_t>(Ease::OutBack) + 1> kCurves{{
    {"linear", Linear},
    {"in-quad", Quad},
    {"out-quad", Out<Quad>},
    {"in-out-quad", InOut<Quad>},
    {"in-expo", Expo},
    {"out-expo", Out<Expo>},
    {"in-out-expo", InOut<Expo>},
    {"in-circ", Circ},
    {"out-circ", Out<Circ>},
    {"in-out-circ", InOut<Circ>},
    {"out-back", Out<Back>},
}};

}  // namespace

float ApplyEase(Ease ease, float t) {
  // The ends are exact, which the exponential curves alone would not be.
  if (t <= 0) {
    return 0;
  }
  return t >= 1 ? 1 : kCurves[static_cast<size_t>(ease)].at(t);
}

std::optional<Ease> ParseEase(std::string_view name) {
  for (size_t i = 0; i < kCurves.size(); ++i) {
    if (kCurves[i].name == name) {
      return static_cast<Ease>(i);
    }
  }
  return std::nullopt;
}

}  // namespace Engine
