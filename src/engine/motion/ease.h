// The curves along which tweens and keyframes get from one value to the next.
#pragma once

#include <optional>
#include <string_view>

namespace Engine {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  // Overshoots and comes back, for things that pop up.
  OutBack,
};

// How far the value has got when `t`, from 0 to 1, of the time has passed.
float ApplyEase(Ease ease, float t);

// "linear", "in-quad", "out-expo", "in-out-circ", "out-back" and so on.
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace Engine
