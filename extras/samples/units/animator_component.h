// Plays its unit's motions. A unit whose node has no clips plays nothing.
#pragma once

#include "samples/units/animation_controller.h"
#include "samples/units/unit.h"

namespace ZoModel {

// Each is played by the clip of its name.
enum class MotionType { None, Idle, Run };

class AnimatorComponent : public Component {
 public:
  void Awake();
  void Update();

  // Both take effect in the next frame. PlayInTime logs and skips a speed that is out of reason.
  void Play(ZoModel::MotionType motionType, float motionSpeed = 1);
  void PlayInTime(ZoModel::MotionType motionType, float time);
  // In seconds. Throws when there is no such clip.
  float AnimationTime(ZoModel::MotionType motionType) const;

  void PauseAnimator();
  void RunAnimator();
  void SetAnimatorSpeed(float speed);
  // Back to the speed before the last change.
  void ResetAnimatorSpeed();

  void SetBoolValue(const std::string& name, bool value) const { Set(name, value); }
  void SetFloatValue(const std::string& name, float value) const { Set(name, value); }
  void SetIntValue(const std::string& name, int value) const { Set(name, value); }
  void SetTrigger(const std::string& name) const;

  // What waits for the next frame.
  ZoModel::MotionType MotionType = MotionType::None;
  float MontionSpeed = 1;

  Ref<AnimationController> Animator;

 private:
  void Set(const std::string& name, AnimationController::Parameter value) const;

  bool isStop = false;
  float stopSpeed = 1;
};

}  // namespace ZoModel
