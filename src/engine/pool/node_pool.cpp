/*
 * Moves clones between two parents: idle ones hang below a hidden node, and lent ones start below
 * the pool's own node and are entered in `out` under a ticket that is never given twice. Spawn
 * makes room, picks or makes a clone, resets it, enters it and shows it; TakeBack removes the
 * entry, quiets the clone and puts it back among the idle. A Lease holds just a weak reference and
 * a ticket and looks the clone up at each use, so an old holder cannot reach a clone that has been
 * lent again.
 */
#include "engine/pool/node_pool.h"

#include <span>
#include <vector>

#include "engine/motion/tween.h"

namespace Engine {
namespace {

void TellTakenBack(Node node) {
  const std::span<const Ref<Behaviour>> behaviours = node.Behaviours();
  // A hook may add or remove behaviours.
  for (const Ref<Behaviour>& behaviour : std::vector(behaviours.begin(), behaviours.end())) {
    behaviour->OnTakenBack();
  }
  // The count is read again on each pass, as a hook may have changed the children.
  for (int i = 0; i < node.ChildCount(); ++i) {
    TellTakenBack(node.Child(i));
  }
}

// Tweens that were cut short leave their values behind: a target shot down in mid-flash would come
// back red.
void RestoreLook(Node node, Node original) {
  node.SetAnchoredPosition(original.AnchoredPosition());
  node.SetRotation(original.Rotation());
  node.SetScale(original.Scale());
  node.SetOpacity(original.Opacity());
  const Ref<Graphic> graphic = node.TryGet<Graphic>();
  const Ref<Graphic> originalGraphic = original.TryGet<Graphic>();
  if (graphic && originalGraphic) {
    graphic->color = originalGraphic->color;
  }
  for (int i = 0; i < std::min(node.ChildCount(), original.ChildCount()); ++i) {
    // A child whose name differs from the one at the same position in the prototype is skipped,
    // with all that is below it.
    if (node.Child(i).Name() == original.Child(i).Name()) {
      RestoreLook(node.Child(i), original.Child(i));
    }
  }
}

}  // namespace

bool Lease::IsHeld() const {
  return static_cast<bool>(GetNode());
}

Node Lease::GetNode() const {
  const Ref<NodePool> lender = pool.Lock();
  return lender ? lender->Lent(ticket) : Node();
}

void Lease::GiveBack() const {
  if (IsHeld()) {
    pool.Lock()->TakeBack(ticket);
  }
}

Ref<NodePool> NodePool::Create(Node prototype, PoolSize size, Node parent) {
  const Node holder = Node::Create(prototype ? prototype.Name() + " pool" : "Empty pool", parent);
  const Node idle = Node::Create("Idle", holder);
  idle.Hide();
  // A preload of 50 with a capacity of 30 makes 30 clones.
  for (int i = 0; prototype && i < std::min(size.preload, size.capacity); ++i) {
    prototype.Clone(idle).Hide();
  }
  return holder.Add<NodePool>(prototype, idle, size.capacity);
}

// A capacity below 1 becomes 1: with 0, MakeRoom would read the first entry of an empty map.
NodePool::NodePool(Node prototype, Node idle, int capacity)
    : prototype(prototype), idle(idle), capacity(static_cast<size_t>(std::max(capacity, 1))) {}

Lease NodePool::Spawn(Vec2 worldPosition) {
  if (!prototype) {
    return {};
  }
  MakeRoom();
  const int idleCount = idle.ChildCount();
  const Node clone = idleCount > 0 ? idle.Child(idleCount - 1) : prototype.Clone(idle);
  // Shown last, so that its hooks find it in place.
  clone.Hide();
  clone.SetParent(GetNode());
  clone.SetName(prototype.Name());
  RestoreLook(clone, prototype);
  clone.SetWorldPosition(worldPosition);
  clone.SetWorldRotation(0);

  out.emplace(++lastTicket, clone);
  // Taken before Show, as a hook that spawns from this pool would raise lastTicket.
  const Lease lease(RefTo(this), lastTicket);
  clone.Show();
  return lease;
}

Lease NodePool::LeaseOf(Node clone) {
  const auto found = std::ranges::find(out, clone, &decltype(out)::value_type::second);
  return found == out.end() ? Lease() : Lease(RefTo(this), found->first);
}

int NodePool::CountOut() const {
  return static_cast<int>(
      std::ranges::count_if(out, [](const auto& lent) { return static_cast<bool>(lent.second); }));
}

void NodePool::OnDestroy() {
  // Each lent clone is destroyed by itself, since its holder may have moved it out from below the
  // pool's node.
  for (const auto& [ticket, clone] : std::exchange(out, {})) {
    clone.Destroy();
  }
}

Node NodePool::Lent(uint64_t ticket) const {
  const auto found = out.find(ticket);
  return found != out.end() && found->second && IsAlive() ? found->second : Node();
}

void NodePool::MakeRoom() {
  if (out.size() >= capacity) {
    // Clones that were destroyed while they were out.
    std::erase_if(out, [](const auto& lent) { return !lent.second; });
  }
  if (out.size() >= capacity) {
    // Copied out of the map, because TakeBack removes the entry and the signal still needs the
    // node.
    const auto [ticket, oldest] = *out.begin();
    TakeBack(ticket);
    OnReclaim.Raise(oldest);
  }
}

void NodePool::TakeBack(uint64_t ticket) {
  // The ticket must be in `out`. Its entry goes before any hook runs, so a hook that gives the
  // same lease back finds it stale.
  const Node clone = out.extract(ticket).mapped();
  clone.Hide();
  // Its hooks may have destroyed it.
  if (clone) {
    Tween::KillAll(clone);
    TellTakenBack(clone);
    clone.SetParent(idle, Keep::WorldPlacement);
  }
}

}  // namespace Engine
