#include "ui/behaviours/ibutton.h"

namespace KwFramework::Quelm {
namespace {

// A finger that slips off the edge by no more than this still meant to tap.
constexpr float kSlipDistance = 15;

}  // namespace

void IButton::OnWake() {
  img = GetNode().TryGet<Image>();
}

void IButton::OnPointerDown(const Pointer& pointer) {
  startPos = pointer.position;
  Tint(OnClickColor);
}

void IButton::OnPointerUp(const Pointer& pointer) {
  // Neither an exit nor a click follows a press that a drag has taken over.
  if (pointer.isDragging) {
    Tint(normalColor);
  }
}

void IButton::OnPointerExit(const Pointer& pointer) {
  Tint(normalColor);
  if ((pointer.position - startPos).Length() <= kSlipDistance && !pointer.isDragging) {
    onClick.Invoke();
  }
}

void IButton::OnPointerClick(const Pointer&) {
  onClick.Invoke();
  Tint(normalColor);
}

void IButton::Tint(Color color) const {
  if (img) {
    img->color = color;
  }
}

}  // namespace KwFramework::Quelm
