// What a behaviour implements to hear the finger. An event goes to the touched node or, failing
// that, to its nearest ancestor with a running handler of that kind. Points are in canvas units.
#pragma once

#include "engine/geometry.h"

namespace Engine {

struct Pointer {
  Vec2 position;
  Vec2 pressedAt;
  // Since the last event.
  Vec2 delta;
  bool isDragging = false;
};

class PressHandler {
 public:
  virtual void OnPointerDown(const Pointer&) {}
  // The finger lifted, or a drag took the press over.
  virtual void OnPointerUp(const Pointer&) {}
  // The pressed finger left the node.
  virtual void OnPointerExit(const Pointer&) {}
  // The finger lifted over the node that it pressed.
  virtual void OnPointerClick(const Pointer&) {}

 protected:
  ~PressHandler() = default;
};

class DragHandler {
 public:
  virtual void OnDrag(const Pointer&) = 0;
  virtual void OnDragEnd(const Pointer&) {}
  // Positive away from the player.
  virtual void OnWheel(float /*notches*/) {}

 protected:
  ~DragHandler() = default;
};

}  // namespace Engine
