#include "engine/widgets/slider.h"

#include "engine/widgets/image.h"

namespace Engine {
namespace {

constexpr float kSmallestHandleShare = 0.08f;

float ClampToUnit(float value) {
  return std::isnan(value) ? 0 : std::clamp(value, 0.0f, 1.0f);
}

// Where the finger is in the node's rectangle, from (0, 0) at the bottom left to (1, 1).
Vec2 FractionAt(Node node, const Pointer& pointer) {
  const Rect rect = node.LocalRect();
  const Vec2 inside = node.FromCanvas(pointer.position) - rect.min;
  return {inside.x / rect.Size().x, inside.y / rect.Size().y};
}

}  // namespace

void Slider::SetValue(float wanted) {
  const float previous = std::exchange(value, ClampToUnit(wanted));
  ShowValue();
  if (value != previous) {
    OnChange.Raise(value);
  }
}

void Slider::OnDrag(const Pointer& pointer) {
  if (interactable) {
    SetValue(FractionAt(GetNode(), pointer).x);
  }
}

void Slider::ShowValue() {
  if (const Ref<Image> fill = GetNode().TryFind<Image>("Fill")) {
    fill->fillAmount = value;
  }
  if (const Node handle = GetNode().TryFind("Handle")) {
    handle.SetAnchors({{value, 0.5f}, {value, 0.5f}});
  }
}

void Scrollbar::SetValue(float wanted) {
  const float previous = std::exchange(value, ClampToUnit(wanted));
  if (value != previous) {
    PlaceHandle();
    OnChange.Raise(value);
  }
}

void Scrollbar::SetHandleShare(float share) {
  handleShare = std::max(ClampToUnit(share), kSmallestHandleShare);
  PlaceHandle();
}

void Scrollbar::OnDrag(const Pointer& pointer) {
  const Vec2 fraction = FractionAt(GetNode(), pointer);
  const float along = IsVertical() ? 1 - fraction.y : fraction.x;
  SetValue((along - handleShare / 2) / (1 - handleShare));
}

void Scrollbar::PlaceHandle() {
  GetNode().SetOpacity(handleShare < 1 ? 1 : 0);
  const Node handle = GetNode().TryFind("Handle");
  if (!handle) {
    return;
  }
  const float start = value * (1 - handleShare);
  const float end = start + handleShare;
  handle.SetAnchors(IsVertical() ? Anchors{{0, 1 - end}, {1, 1 - start}}
                                 : Anchors{{start, 0}, {end, 1}});
  handle.SetAnchoredPosition({});
  handle.SetSizeDelta({});
}

bool Scrollbar::IsVertical() const {
  const Vec2 size = GetNode().Size();
  return size.y > size.x;
}

}  // namespace Engine
