// Widgets that are pressed. Each needs a graphic that catches touches, on its node or below it.
#pragma once

#include <string>

#include "engine/input/pointer_handler.h"
#include "engine/kit/signal.h"
#include "engine/scene/node.h"

namespace Engine {

// Sinks under the finger, and fades while it cannot be used.
class Pressable : public Behaviour, public PressHandler {
 public:
  void SetInteractable(bool value);

  // The node's scale under the finger; 1 for an area that should not move.
  float pressedScale = 0.94f;

 private:
  virtual void Activate() = 0;

  void OnPointerDown(const Pointer&) override;
  void OnPointerUp(const Pointer&) override { Rise(); }
  void OnPointerExit(const Pointer&) override { Rise(); }
  void OnPointerClick(const Pointer&) override;
  void OnDisable() override { Rise(); }
  void Rise();

  bool interactable = true;
  bool sunk = false;
  Vec2 restingScale;
};

class Button : public Pressable {
 public:
  Signal<> OnClick;

 private:
  void Activate() override { OnClick.Raise(); }
};

// Shows its child "On" while it is on and its child "Off" while it is off; both are optional.
class Toggle : public Pressable {
 public:
  bool IsOn() const { return on; }
  // Raises OnChange if this is a change, after switching off the rest of the group.
  void SetOn(bool value);

  Signal<bool> OnChange;

 private:
  void Activate() override;
  void OnWake() override { ShowState(); }
  void ShowState();
  Node Group() const;

  bool on = false;
};

// At most one of the toggles below this node is on, and a tap does not switch that one off.
class ToggleGroup : public Behaviour {};

}  // namespace Engine
