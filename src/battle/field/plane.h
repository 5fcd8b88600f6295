// One live target, and how it shows that it has been hit.
#pragma once

#include "battle/field/plane_core.h"
#include "engine/motion/tween.h"
#include "engine/pool/node_pool.h"
#include "proto/game/battle.h"

namespace ZoHotfix {

class Plane : public Shared {
 public:
  // Dresses the pool's clone as this target.
  Plane(Actor_NewPlane info, Lease lease);

  int PlaneId() const { return PlaneInfo.PlaneId; }
  const std::string& ObjectId() const { return PlaneInfo.ObjectId; }
  Vec2 Position() const { return Go.WorldPosition(); }

  // The level badge, and a flash or a pulse.
  void OnCollider2D();
  // The size that pulses return to.
  void SetScale(float value);
  // Gives the clone back to its pool.
  void Dispose() { lease.GiveBack(); }

  const Actor_NewPlane PlaneInfo;
  const Node Go;
  const Node Image;
  const Ref<ZoHotfix::PlaneCore> PlaneCore;

 private:
  void SetLevel();
  void ShowLevel();
  void Flash(const Ref<Graphic>& sprite);
  void Pulse();

  Lease lease;
  Node LevelGo;
  float scale = 1;
  Tween showingLevel;
  Tween showingHit;
};

}  // namespace ZoHotfix
