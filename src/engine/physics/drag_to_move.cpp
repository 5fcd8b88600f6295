/*
 * Moves its node by the finger's delta, so that it does not jump to the finger, and keeps it
 * inside the canvas less the margins.
 */
#include "engine/physics/drag_to_move.h"

#include "engine/input/input.h"
#include "engine/scene/graphic.h"

namespace Engine {

void DragToMove::OnWake() {
  Input::Get().OnFingerDown(this, &DragToMove::OnFingerDown);
  Input::Get().OnFingerDrag(this, &DragToMove::OnFingerDrag);
}

void DragToMove::OnFingerDown(const Pointer& finger) {
  // Decided at the press and kept until the next one: where HitTest finds something, no drag
  // starts.
  following = IsRunning() && !HitTest(finger.position);
}

void DragToMove::OnFingerDrag(const Pointer& finger) {
  if (!following || !IsRunning()) {
    return;
  }
  const Vec2 wanted = GetNode().CanvasPosition() + finger.delta;
  GetNode().SetCanvasPosition(
      {std::min(std::max(wanted.x, kCanvas.min.x + margin.left), kCanvas.max.x - margin.right),
       std::min(std::max(wanted.y, kCanvas.min.y + margin.bottom), kCanvas.max.y - margin.top)});
}

}  // namespace Engine
