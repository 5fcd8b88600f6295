/*
 * Turns its own node into the holder of the animation settings, switching on the automatic
 * animation that UiAnimationDriver leaves off by default.
 */
#include "ui/behaviours/ui_animator_host_component.h"

namespace ZoModel {
namespace {

constexpr float kIdleSeconds = 8;

}  // namespace

void UiAnimatorHostComponent::Awake() {
  ViewObject.SetLayer(Layer::Default);
  ViewObject.SetName("UiAnimationDriver");
  const Ref<UiAnimationDriver> driver = ViewObject.Add<UiAnimationDriver>();
  driver->autoAnimation = true;
  driver->speed = 1;
  driver->mode = UiAnimationDriver::Mode::All;
  driver->idleSeconds = kIdleSeconds;
}

}  // namespace ZoModel
