// Every shot of either player: whether it may go out, and its bullets while they fly. The gold is
// taken when a bullet hits, not here.
#pragma once

#include <map>
#include <string>

#include "core/components/component.h"
#include "engine/pool/node_pool.h"

namespace ZoHotfix {

// A bullet in flight.
struct BulletM {
  // 0 for the second player's.
  int64_t UserId = 0;
  Lease Go;
};

class FireComponent : public Component, public HasInstance<FireComponent> {
 public:
  // A salvo that starts below it may pass it.
  static constexpr int kMostOwnBullets = 20;

  void Awake();

  // When gold is short, it also steps the multiple down or offers more.
  bool CanAttack() const;
  // One bullet from the plane, or three for a salvo.
  void Fire(int64_t userId, Node plane, bool isQiShe);
  void ClearAllBullet();

  bool IsOwnBullet(Node bullet) const;
  int CountOwnBullets() const;

  // By the name of the bullet's node.
  std::map<std::string, BulletM> BulletObjects;

 private:
  NodePool& PoolFor(int64_t level);
  void Launch(NodePool& pool, Vec2 position, int64_t userId);
  void OnCollision(Node bulletImage);

  // By the level of the cannon multiple.
  std::map<int64_t, Ref<NodePool>> bulletPools;
};

}  // namespace ZoHotfix
