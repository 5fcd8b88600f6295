// Flies a bullet up and down between the edges of the field until it hits something, or homes it on
// a point.
#pragma once

#include "core/namespaces.h"
#include "engine/kit/callback.h"
#include "engine/scene/node.h"

namespace ZoHotfix {

class Bullet : public Behaviour {
 public:
  // In world units.
  void SetLock(Vec2 target);

  // What a target that it touches calls, with its child "Image".
  Callback<Node> TriggerAction;

 private:
  enum class Direction { Up, Down };

  void OnFrame() override;
  void Bounce(float distance);
  void Home(float distance);
  void Turn(Direction direction);

  Direction CurrentDirection = Direction::Up;
  bool IsLock = false;
  Vec2 TargetPos;
};

}  // namespace ZoHotfix
