#include "samples/units/animation_controller.h"

namespace ZoModel {

bool AnimationController::Has(const std::string& name) const {
  return parameters.contains(name) || Player()->HasClip(name);
}

void AnimationController::Set(const std::string& name, Parameter value) {
  if (const auto parameter = parameters.find(name); parameter != parameters.end()) {
    parameter->second = value;
    SetSpeed(speed);
  }
}

void AnimationController::SetTrigger(const std::string& name) const {
  if (Player()->HasClip(name)) {
    Player()->Play(name, Loop::Forever);
  }
}

void AnimationController::SetSpeed(float value) {
  speed = value;
  const auto toFloat = [](auto number) { return static_cast<float>(number); };
  Player()->SetSpeed(speed * std::visit(toFloat, parameters[kMotionSpeed]));
}

}  // namespace ZoModel
