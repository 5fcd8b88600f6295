#include "engine/input/input.h"

#include "engine/kit/global.h"
#include "engine/scene/graphic.h"

namespace Engine {
namespace {

// A finger that moves less than this is still tapping.
constexpr float kDragThreshold = 12;

template <class Handler>
std::vector<Ref<Handler>> RunningHandlers(Node node) {
  std::vector<Ref<Handler>> handlers;
  if (!node) {
    return handlers;
  }
  for (const Ref<Behaviour>& behaviour : node.Behaviours()) {
    Ref<Handler> handler = behaviour.As<Handler>();
    if (handler && behaviour->IsRunning()) {
      handlers.push_back(std::move(handler));
    }
  }
  return handlers;
}

template <class Handler>
Node NearestWith(Node node) {
  while (node && RunningHandlers<Handler>(node).empty()) {
    node = node.Parent();
  }
  return node;
}

// Whether `front` is drawn over everything that `target` shows.
bool IsDrawnOver(Node front, Node target) {
  std::vector<PlacedGraphic> placed;
  PlaceGraphics(placed);
  const auto last = std::find_if(placed.rbegin(), placed.rend(), [&](const PlacedGraphic& one) {
    const Node node = one.graphic->GetNode();
    return node == front || node.IsWithin(target);
  });
  return last != placed.rend() && last->graphic->GetNode() == front && !front.IsWithin(target);
}

template <class Handler, class... Params, class... Args>
void Deliver(Node node, void (Handler::*event)(Params...), const Args&... args) {
  for (const Ref<Handler>& handler : RunningHandlers<Handler>(node)) {
    Guarded([&] { ((*handler).*event)(args...); });
  }
}

}  // namespace

Node PressTargetOf(Node touched) {
  return NearestWith<PressHandler>(touched);
}

Input& Input::Get() {
  return Global<Input>();
}

void Input::Press(Vec2 position) {
  if (pressed) {
    return;
  }
  pressed = true;
  pointer = {.position = position, .pressedAt = position};
  const Node touched = HitTest(position);
  pressTarget = PressTargetOf(touched);
  dragTarget = NearestWith<DragHandler>(touched);
  overPressTarget = true;
  if (pressTarget != focus) {
    SetFocus({});
  }
  OnFingerDown.Raise(pointer);
  Deliver(pressTarget, &PressHandler::OnPointerDown, pointer);
}

void Input::Move(Vec2 position) {
  pointer.delta = position - std::exchange(pointer.position, position);
  if (!pressed) {
    return;
  }
  OnFingerDrag.Raise(pointer);
  BeginDragOnceFarEnough();
  if (pointer.isDragging) {
    Deliver(dragTarget, &DragHandler::OnDrag, pointer);
  }
  if (pressTarget && overPressTarget && PressTargetOf(HitTest(position)) != pressTarget) {
    overPressTarget = false;
    Deliver(pressTarget, &PressHandler::OnPointerExit, pointer);
  }
}

void Input::BeginDragOnceFarEnough() {
  if (pointer.isDragging || !dragTarget ||
      (pointer.position - pointer.pressedAt).Length() < kDragThreshold) {
    return;
  }
  pointer.isDragging = true;
  // Scrolling a list must not press the row that the finger started on.
  if (pressTarget != dragTarget) {
    EndPress();
  }
}

void Input::EndPress() {
  Deliver(std::exchange(pressTarget, {}), &PressHandler::OnPointerUp, pointer);
}

void Input::Release() {
  if (!std::exchange(pressed, false)) {
    return;
  }
  pointer.delta = {};
  const Node clicked = IsReleaseOnPressTarget() ? pressTarget : Node();
  OnFingerUp.Raise(pointer);
  EndPress();
  if (pointer.isDragging) {
    Deliver(dragTarget, &DragHandler::OnDragEnd, pointer);
  }
  Deliver(clicked, &PressHandler::OnPointerClick, pointer);
}

bool Input::IsReleaseOnPressTarget() const {
  if (!pressTarget || !pressTarget.IsActive()) {
    return false;
  }
  const Node hit = HitTest(pointer.position);
  if (PressTargetOf(hit) == pressTarget) {
    return true;
  }
  // A finger that has hardly moved is still tapping what it pressed, even where that has sunk or
  // slid away from under it (a mouse moves a little while its button goes down and up), but not
  // through a window that has come up over it since it went down.
  const bool isStillATap =
      !pointer.isDragging && (pointer.position - pointer.pressedAt).Length() < kDragThreshold;
  return isStillATap && !(hit && IsDrawnOver(hit, pressTarget));
}

void Input::Wheel(float notches) {
  Deliver(NearestWith<DragHandler>(HitTest(pointer.position)), &DragHandler::OnWheel, notches);
}

void Input::Type(std::string_view text) {
  Deliver(Focus(), &TypingHandler::OnTyped, text);
}

void Input::Compose(std::string_view text) {
  Deliver(Focus(), &TypingHandler::OnComposing, text);
}

void Input::PressKey(Key key) {
  Deliver(Focus(), &TypingHandler::OnKey, key);
}

Node Input::Focus() {
  if (!focus || !focus.IsActive()) {
    focus = {};
  }
  return focus;
}

void Input::SetFocus(Node node) {
  if (node != focus) {
    Deliver(std::exchange(focus, node), &TypingHandler::OnFocusLost);
  }
}

}  // namespace Engine
