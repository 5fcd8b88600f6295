// A circle around a node's pivot that reports when a bullet and a target begin to touch.
#pragma once

#include "engine/kit/signal.h"
#include "engine/scene/node.h"

namespace Engine {

// Only pairs of a bullet and a target are tested.
enum class ColliderGroup { Target, Bullet };

class CircleCollider : public Behaviour {
 public:
  CircleCollider() = default;
  CircleCollider(ColliderGroup group, float radius) : group(group), radius(radius) {}

  ColliderGroup group = ColliderGroup::Target;
  // In canvas units, scaled with the node.
  float radius = 50;
  // A collider that is no trigger touches nothing.
  bool isTrigger = true;

  // With the other collider; the target hears first. One that is switched on while it overlaps
  // another has entered it. A listener may hide or destroy either, which ends its other contacts.
  Signal<Ref<CircleCollider>> OnEnter;

  // A clone's next use listens anew.
  void OnTakenBack() override { OnEnter.Clear(); }

 private:
  friend class Contacts;

  void OnEnable() override;

  // Tells this spell of being switched on from the earlier ones of a pooled object.
  uint64_t activation = 0;
};

}  // namespace Engine
