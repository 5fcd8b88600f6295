#include "samples/units/animator_component.h"

#include "core/log.h"

namespace ZoModel {
namespace {

constexpr float kSlowest = 0.01f;
constexpr float kFastest = 1000;

std::string NameOf(MotionType motion) {
  constexpr std::array kNames{"None", "Idle", "Run"};
  return kNames.at(static_cast<size_t>(motion));
}

}  // namespace

void AnimatorComponent::Awake() {
  MotionType = MotionType::None;
  MontionSpeed = stopSpeed = 1;
  isStop = false;
  Animator = nullptr;

  const Node node = GetParent<Unit>()->ViewObject;
  const auto player = node.TryGet<Engine::Animator>();
  if (player && !player->Clips().clips.empty()) {
    const auto existing = node.TryGet<AnimationController>();
    Animator = existing ? existing : node.Add<AnimationController>();
  }
}

void AnimatorComponent::Update() {
  if (isStop || MotionType == MotionType::None) {
    return;
  }
  // Taken first, so that a motion that fails is not tried again in every frame.
  const std::string motion = NameOf(std::exchange(MotionType, MotionType::None));
  const float speed = std::exchange(MontionSpeed, 1.0f);
  try {
    Animator->Set(AnimationController::kMotionSpeed, speed);
    Animator->SetTrigger(motion);
  } catch (const std::exception&) {
    std::throw_with_nested(std::runtime_error("动作播放失败: " + motion));
  }
}

void AnimatorComponent::Play(ZoModel::MotionType motionType, float motionSpeed) {
  if (Animator && Animator->Has(NameOf(motionType))) {
    MotionType = motionType;
    MontionSpeed = motionSpeed;
  }
}

void AnimatorComponent::PlayInTime(ZoModel::MotionType motionType, float time) {
  const float speed = AnimationTime(motionType) / time;
  if (speed >= kSlowest && speed <= kFastest) {
    Play(motionType, speed);
  } else {
    Log::Error("motionSpeed数值异常, {0}, 此动作跳过", speed);
  }
}

float AnimatorComponent::AnimationTime(ZoModel::MotionType motionType) const {
  const std::string motion = NameOf(motionType);
  const auto player = Animator ? Animator->GetNode().Get<Engine::Animator>() : nullptr;
  if (!player || !player->HasClip(motion)) {
    throw MissingObjectError("找不到该动作: " + motion);
  }
  return player->Clips().clips.at(motion).seconds;
}

void AnimatorComponent::PauseAnimator() {
  if (!std::exchange(isStop, true)) {
    SetAnimatorSpeed(0);
  }
}

void AnimatorComponent::RunAnimator() {
  if (std::exchange(isStop, false)) {
    ResetAnimatorSpeed();
  }
}

void AnimatorComponent::SetAnimatorSpeed(float speed) {
  if (Animator) {
    stopSpeed = Animator->Speed();
    Animator->SetSpeed(speed);
  }
}

void AnimatorComponent::ResetAnimatorSpeed() {
  if (Animator) {
    Animator->SetSpeed(stopSpeed);
  }
}

void AnimatorComponent::SetTrigger(const std::string& name) const {
  if (Animator) {
    Animator->SetTrigger(name);
  }
}

void AnimatorComponent::Set(const std::string& name, AnimationController::Parameter value) const {
  if (Animator) {
    Animator->Set(name, value);
  }
}

}  // namespace ZoModel
