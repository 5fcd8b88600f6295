// Bars that stand for a value from 0 to 1.
#pragma once

#include "engine/input/pointer_handler.h"
#include "engine/kit/signal.h"
#include "engine/scene/node.h"

namespace Engine {

// Fills the image of its child "Fill" and moves its optional child "Handle". It is a progress bar
// until it is made interactable.
class Slider : public Behaviour, public PressHandler, public DragHandler {
 public:
  float GetValue() const { return value; }
  // Clamped to 0..1; what is not a number counts as 0.
  void SetValue(float wanted);

  Signal<float> OnChange;
  bool interactable = false;

 private:
  void OnWake() override { ShowValue(); }
  void OnPointerDown(const Pointer& pointer) override { OnDrag(pointer); }
  void OnDrag(const Pointer& pointer) override;
  void ShowValue();

  float value = 0;
};

// Moves its child "Handle" along its longer side: 0 is the top or the left.
class Scrollbar : public Behaviour, public DragHandler {
 public:
  float GetValue() const { return value; }
  void SetValue(float wanted);
  // The share of the bar that the handle covers. At 1 there is nothing to scroll and it hides.
  void SetHandleShare(float share);

  Signal<float> OnChange;

 private:
  void OnWake() override { PlaceHandle(); }
  void OnDrag(const Pointer& pointer) override;
  void PlaceHandle();
  bool IsVertical() const;

  float value = 0;
  float handleShare = 0.25f;
};

}  // namespace Engine
