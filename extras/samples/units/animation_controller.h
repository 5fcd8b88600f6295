// Drives a node's Animator through named parameters. Each clip is a trigger that plays it, and
// "MotionSpeed" is a factor of the speed; any other parameter is a value for the game to read.
#pragma once

#include <variant>

#include "core/namespaces.h"
#include "engine/motion/animator.h"

namespace ZoModel {

class AnimationController : public Behaviour {
 public:
  using Parameter = std::variant<bool, int, float>;

  static constexpr const char* kMotionSpeed = "MotionSpeed";

  bool Has(const std::string& name) const;
  // Both do nothing when there is no such parameter.
  void Set(const std::string& name, Parameter value);
  void SetTrigger(const std::string& name) const;

  float Speed() const { return speed; }
  void SetSpeed(float value);

  std::map<std::string, Parameter> parameters{{kMotionSpeed, 1.0f}};

 private:
  Ref<Animator> Player() const { return GetNode().Get<Animator>(); }

  float speed = 1;
};

}  // namespace ZoModel
