// A button that darkens its picture under the finger.
#pragma once

#include "core/namespaces.h"
#include "engine/input/pointer_handler.h"
#include "engine/kit/signal.h"
#include "engine/widgets/image.h"

namespace KwFramework::Quelm {

// The listeners of a click, wrapped so that callers add, clear and raise them by name.
class IComponentOnClick {
 public:
  void AddListener(Action action) { onclick(std::move(action)); }
  void RemoveAllListeners() { onclick.Clear(); }
  void Invoke() const { onclick.Raise(); }

 private:
  Signal<> onclick;
};

// A press tints the picture; a click, an exit or the release of a drag restores normalColor.
class IButton : public Behaviour, public PressHandler {
 public:
  Color normalColor;
  Color OnClickColor = Color::Rgb(0xC3C3C3);
  IComponentOnClick onClick;

 private:
  void OnWake() override;
  void OnPointerDown(const Pointer& pointer) override;
  void OnPointerUp(const Pointer& pointer) override;
  void OnPointerExit(const Pointer& pointer) override;
  void OnPointerClick(const Pointer& pointer) override;
  void Tint(Color color) const;

  // Empty on a node without an Image, where Tint does nothing.
  Ref<Image> img;
  // Set by each press; OnPointerExit measures the slip from here.
  Vec2 startPos;
};

}  // namespace KwFramework::Quelm
