// Keeps the one driver of the interface's automatic animations in the scene.
#pragma once

#include "core/components/component.h"

namespace ZoModel {

// The settings that the automatic animations share.
struct UiAnimationDriver : Behaviour {
  enum class Mode { None, In, Out, All };

  bool autoAnimation = false;
  float speed = 1;
  Mode mode = Mode::None;
  // Between moving in and moving out.
  float idleSeconds = 0;
};

class UiAnimatorHostComponent : public Component {
 public:
  void Awake();
};

}  // namespace ZoModel
