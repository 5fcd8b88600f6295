// Moves its node by as much as the finger drags, anywhere on the screen but on a control.
#pragma once

#include "engine/input/pointer_handler.h"
#include "engine/scene/node.h"

namespace Engine {

class DragToMove : public Behaviour {
 public:
  // How far the node's pivot stays from the edges of the screen, in canvas units.
  Edges margin;

 private:
  void OnWake() override;
  void OnDisable() override { following = false; }

  void OnFingerDown(const Pointer& finger);
  void OnFingerDrag(const Pointer& finger);

  bool following = false;
};

}  // namespace Engine
