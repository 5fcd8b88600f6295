// Lends out clones of one prototype, so that bullets, targets and effects are made only once.
#pragma once

#include <cstdint>
#include <map>

#include "engine/kit/signal.h"
#include "engine/scene/node.h"

namespace Engine {

class NodePool;

// The right to use a clone. It goes stale when the clone is given back, reclaimed or destroyed;
// dropping it gives nothing back.
class Lease {
 public:
  Lease() = default;

  bool IsHeld() const;
  // Empty once the lease is stale.
  Node GetNode() const;
  // Hides the clone, ends the tweens at and below it and tells each behaviour there that it was
  // taken back, which ends clips and collider listeners.
  // A stale lease does nothing.
  void GiveBack() const;

 private:
  friend class NodePool;

  Lease(const Ref<NodePool>& pool, uint64_t ticket) : pool(pool), ticket(ticket) {}

  WeakRef<NodePool> pool;
  uint64_t ticket = 0;
};

struct PoolSize {
  int preload = 0;
  // The most that are out at once.
  int capacity = 30;
};

// Destroying the pool's node destroys all its clones, wherever they are.
class NodePool : public Behaviour {
 public:
  // On a new node below `parent`. A pool of an empty prototype gives only stale leases.
  static Ref<NodePool> Create(Node prototype, PoolSize size, Node parent = {});

  NodePool(Node prototype, Node idle, int capacity);
  NodePool(const NodePool&) = delete;

  // A shown clone below the pool's node, upright, with the prototype's name and with its parts
  // placed and coloured as the prototype's are. When all are out, the oldest is reclaimed.
  Lease Spawn(Vec2 worldPosition = {});
  // Stale when the node is not out.
  Lease LeaseOf(Node clone);
  int CountOut() const;

  // With the clone that was taken from its holder: hidden, but still named and placed as it was.
  Signal<Node> OnReclaim;

 private:
  friend class Lease;

  void OnDestroy() override;

  Node Lent(uint64_t ticket) const;
  void MakeRoom();
  void TakeBack(uint64_t ticket);

  Node prototype;
  // The hidden parent of the clones that are in.
  Node idle;
  size_t capacity;
  // By ticket, and so oldest first.
  std::map<uint64_t, Node> out;
  uint64_t lastTicket = 0;
};

}  // namespace Engine
