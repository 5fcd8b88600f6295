// The store behind Node handles, and the passes that run behaviours. Only the engine includes this.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/node.h"

namespace Engine {

class Graphic;

// What a clone copies.
struct NodeProperties {
  // The rectangle of a node with these properties inside `parent`, in the node's own space.
  Rect RectIn(const Rect& parent) const {
    const Vec2 size = parent.Size() * (anchors.max - anchors.min) + sizeDelta;
    const Vec2 min = -size * pivot;
    return {min, min + size};
  }

  Vec2 AnchorIn(const Rect& parent) const {
    return parent.At(anchors.min + (anchors.max - anchors.min) * pivot);
  }

  Affine TransformIn(const Rect& parent) const {
    return {heading * scale.x, Vec2{-heading.y, heading.x} * scale.y,
            AnchorIn(parent) + anchoredPosition};
  }

  bool activeSelf = true;
  bool clipsChildren = false;
  Layer layer = Layer::Default;
  float opacity = 1;
  std::optional<int> sortOrder;
  Vec2 anchoredPosition;
  Vec2 sizeDelta;
  Vec2 scale{1, 1};
  Vec2 pivot{0.5f, 0.5f};
  Anchors anchors;
  float rotation = 0;
  // The cosine and sine of `rotation`.
  Vec2 heading{1, 0};
  std::string name;
};

struct NodeData : NodeProperties {
  Node handle;
  NodeData* parent = nullptr;
  std::vector<NodeData*> children;
  // The children that are switched on, in order, so that drawing never meets a pool's idle clones.
  // Made when first asked for after a change.
  std::vector<NodeData*> activeChildren;
  std::vector<Ref<Behaviour>> behaviours;
  Graphic* graphic = nullptr;
  // A tween lives only while this is what it was when the tween was made.
  uint32_t tweenEpoch = 0;
  bool active = false;
  bool activeChildrenStale = false;
  bool dying = false;
};

class SceneTree {
 public:
  static SceneTree& Get();

  SceneTree();

  // The unnamed parents of the scene's roots and of the prototypes.
  NodeData& Stage() { return stage; }
  NodeData& Shelf() { return shelf; }

  NodeData* TryData(Node node);
  NodeData& Create(NodeData& parent);
  NodeData& Clone(const NodeData& original, NodeData& parent);
  void Move(NodeData& node, NodeData& parent, size_t position);
  void DestroyLater(Node node) { doomed.push_back(node); }
  void Destroy(NodeData& node);

  void Attach(NodeData& node, Ref<Behaviour> behaviour);
  void Detach(Behaviour& behaviour);

  // Brings `active` up to date at and below the node, and runs the hooks that this calls for.
  void Refresh(NodeData& node);
  void Refresh(Behaviour& behaviour);

  static const std::vector<NodeData*>& ActiveChildren(NodeData& node);

  void ReportPause(bool paused);
  void ReportQuit();

 private:
  struct Pass {
    void (Behaviour::*hook)();
    Behaviour::PassState Behaviour::* state;
    std::vector<Ref<Behaviour>> members;
  };

  static void Link(NodeData& node, Ref<Behaviour> behaviour);
  static void Unlink(NodeData& node);
  static void Run(Pass& pass);
  static void Propagate(NodeData& node, std::vector<Ref<Behaviour>>& affected);
  static void CollectBehaviours(const NodeData& node, std::vector<Ref<Behaviour>>& found);

  std::vector<Ref<Behaviour>> AllBehaviours() const;
  void Retire(Behaviour& behaviour);
  void Free(NodeData& node);
  void StartAwakened();
  void DestroyDoomed();

  NodeData stage;
  NodeData shelf;
  // A deque keeps its elements in place as it grows.
  std::deque<NodeData> nodes;
  std::vector<uint32_t> freeSlots;
  uint32_t lastGeneration = 0;
  std::vector<Node> doomed;
  std::vector<Ref<Behaviour>> starting;
  Pass frame{&Behaviour::OnFrame, &Behaviour::onFrame};
  Pass lateFrame{&Behaviour::OnLateFrame, &Behaviour::onLateFrame};
  Pass layout{&Behaviour::OnLayout, &Behaviour::onLayout};
};

}  // namespace Engine
