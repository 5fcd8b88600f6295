// A window onto something larger, moved by dragging and by the wheel.
#pragma once

#include "engine/input/pointer_handler.h"
#include "engine/scene/node.h"

namespace Engine {

// Moves its content, the first node in its child "Viewport", and keeps its optional child
// "Scrollbar" in step. The view needs a graphic that catches touches.
class ScrollView : public Behaviour, public DragHandler {
 public:
  Node Viewport() const;
  Node Content() const;

  // How far the content has moved from its top or left end, and how far it can.
  float Offset() const { return offset; }
  float MaxOffset() const;
  void ScrollTo(float wanted);

  bool horizontal = false;

 protected:
  void OnLayout() override;
  // The part of a size that lies along the scrolling direction.
  float Along(Vec2 size) const { return horizontal ? size.x : size.y; }

 private:
  void OnWake() override;
  void OnDisable() override;
  void OnDrag(const Pointer& pointer) override;
  void OnDragEnd(const Pointer&) override { dragging = false; }
  void OnWheel(float notches) override;
  void FollowScrollbar(float value);
  void Glide();
  void Place();

  float offset = 0;
  float offsetLastFrame = 0;
  float velocity = 0;
  bool dragging = false;
};

}  // namespace Engine
