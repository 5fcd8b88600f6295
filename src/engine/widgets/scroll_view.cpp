#include "engine/widgets/scroll_view.h"

#include "engine/clock.h"
#include "engine/widgets/slider.h"

namespace Engine {
namespace {

constexpr float kUnitsPerWheelNotch = 80;
// The share of its speed that flung content still has a second later.
constexpr float kSpeedKeptPerSecond = 0.04f;
constexpr float kRestingSpeed = 10;
constexpr float kTopSpeed = 4000;
// How much of a frame's movement goes into the speed, which smooths a jerky finger.
constexpr float kSpeedResponse = 0.35f;

}  // namespace

Node ScrollView::Viewport() const {
  return GetNode().Find("Viewport");
}

Node ScrollView::Content() const {
  return Viewport().Child(0);
}

float ScrollView::MaxOffset() const {
  return std::max(0.0f, Along(Content().Size()) - Along(Viewport().Size()));
}

void ScrollView::ScrollTo(float wanted) {
  offset = std::clamp(wanted, 0.0f, MaxOffset());
  velocity = 0;
  Place();
}

void ScrollView::OnWake() {
  Viewport().SetClipsChildren(true);
  if (const Ref<Scrollbar> bar = GetNode().TryFind<Scrollbar>("Scrollbar")) {
    bar->OnChange(this, &ScrollView::FollowScrollbar);
  }
}

void ScrollView::OnDisable() {
  dragging = false;
  velocity = 0;
}

void ScrollView::OnLayout() {
  Glide();
  offset = std::clamp(offset, 0.0f, MaxOffset());
  offsetLastFrame = offset;
  Place();
}

void ScrollView::Glide() {
  const auto seconds = static_cast<float>(Clock::DeltaTime());
  if (dragging && seconds > 0) {
    const float speed = std::clamp((offset - offsetLastFrame) / seconds, -kTopSpeed, kTopSpeed);
    velocity = Lerp(velocity, speed, kSpeedResponse);
  } else if (std::abs(velocity) > kRestingSpeed) {
    offset += velocity * seconds;
    velocity *= std::pow(kSpeedKeptPerSecond, seconds);
  }
}

void ScrollView::Place() {
  const Node content = Content();
  const Rect view = Viewport().LocalRect();
  const Rect own = content.LocalRect();
  const Vec2 position = content.LocalPosition();
  content.SetLocalPosition(horizontal ? Vec2{view.min.x - own.min.x - offset, position.y}
                                      : Vec2{position.x, view.max.y - own.max.y + offset});

  if (const Ref<Scrollbar> bar = GetNode().TryFind<Scrollbar>("Scrollbar")) {
    const float range = MaxOffset();
    bar->SetHandleShare(range > 0 ? Along(view.Size()) / Along(own.Size()) : 1);
    bar->SetValue(offset / range);
  }
}

void ScrollView::OnDrag(const Pointer& pointer) {
  dragging = true;
  const Node viewport = Viewport();
  const Vec2 moved =
      viewport.FromCanvas(pointer.position) - viewport.FromCanvas(pointer.position - pointer.delta);
  offset = std::clamp(offset + (horizontal ? -moved.x : moved.y), 0.0f, MaxOffset());
}

void ScrollView::OnWheel(float notches) {
  ScrollTo(offset - notches * kUnitsPerWheelNotch);
}

void ScrollView::FollowScrollbar(float value) {
  // Not the echo of this view moving its own bar.
  const float range = MaxOffset();
  if (range > 0 && value != offset / range) {
    offset = value * range;
    velocity = 0;
  }
}

}  // namespace Engine
