// A checked handle to an object of the scene tree. Using a stale or empty one throws.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"
#include "engine/kit/ref.h"
#include "engine/scene/behaviour.h"

namespace Engine {

struct NodeData;

// What stays the same when a node gets another parent.
enum class Keep { LocalPlacement, WorldPlacement };

// A node on `Hidden` is not drawn. Children do not inherit the layer.
enum class Layer { Default, UI, Unit, Map, Hidden, Background };

// Where a node hangs in its parent's rectangle, from (0, 0) at the bottom left to (1, 1).
// Where `min` and `max` differ, it stretches with the parent.
struct Anchors {
  Vec2 min{0.5f, 0.5f};
  Vec2 max{0.5f, 0.5f};
};

class Node {
 public:
  constexpr Node() : index(0), generation(0) {}

  // Without a parent it is a root of the scene.
  static Node Create(std::string_view name, Node parent = {});
  // A root outside the scene, there to be cloned: never active, drawn or found.
  static Node CreatePrototype(std::string_view name);
  // The first active node that the path leads to. It starts at a node of any depth, or at a root
  // when it begins with "/". Empty when there is none.
  static Node FindInScene(std::string_view path);
  // Like FindInScene, but settles for an inactive node when no active one matches.
  static Node FindAnywhere(std::string_view path);
  static std::vector<Node> Roots();

  explicit operator bool() const;
  auto operator<=>(const Node&) const = default;

  // A copy of the node with its children and behaviours, as the last child of `parent`.
  Node Clone(Node parent = {}) const;
  // At the end of the frame. Both forms do nothing to a node that is already gone.
  void Destroy() const;
  void DestroyNow() const;
  void DestroyChildren() const;

  const std::string& Name() const;
  void SetName(std::string_view name) const;
  // The names from its root down, joined by "/".
  std::string Path() const;

  // Its own switch, and whether it and all its ancestors are switched on.
  bool IsActiveSelf() const;
  bool IsActive() const;
  void SetActive(bool active) const;
  void Show() const { SetActive(true); }
  void Hide() const { SetActive(false); }

  // --- The tree ---

  // Empty for a root.
  Node Parent() const;
  void SetParent(Node parent, Keep keep = Keep::LocalPlacement) const;
  // True for the node itself too.
  bool IsWithin(Node ancestor) const;

  int ChildCount() const;
  Node Child(int position) const;
  std::vector<Node> Children() const;

  // Later siblings are drawn above earlier ones.
  int SiblingIndex() const;
  void SetSiblingIndex(int position) const;
  void BringToFront() const;
  void SendToBack() const { SetSiblingIndex(0); }

  // A descendant by its path, such as "TopHead/GoldCoinButton/num", active or not.
  Node Find(std::string_view path) const;
  Node TryFind(std::string_view path) const;

  // --- Behaviours ---

  template <std::derived_from<Behaviour> T, class... Args>
  Ref<T> Add(Args&&... args) const;

  // The node's first behaviour that is a T.
  template <class T>
  Ref<T> Get() const;
  template <class T>
  Ref<T> TryGet() const;

  // The same on a descendant: `row.Find<Text>("Name")->SetText(name)`.
  template <class T>
  Ref<T> Find(std::string_view path) const {
    return Find(path).Get<T>();
  }
  template <class T>
  Ref<T> TryFind(std::string_view path) const {
    const Node node = TryFind(path);
    return node ? node.TryGet<T>() : nullptr;
  }

  // Valid until one is added or removed.
  std::span<const Ref<Behaviour>> Behaviours() const;

  // --- Placement, in canvas units unless it says world ---

  // The node's pivot, from the parent's pivot.
  Vec2 LocalPosition() const;
  void SetLocalPosition(Vec2 position) const;
  // The node's pivot, from its anchors. This is what a template's `at` sets.
  Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(Vec2 position) const;
  Vec2 CanvasPosition() const { return ToCanvasSpace().origin; }
  void SetCanvasPosition(Vec2 position) const;
  Vec2 WorldPosition() const { return ToWorld(CanvasPosition()); }
  void SetWorldPosition(Vec2 position) const { SetCanvasPosition(ToCanvas(position)); }

  // Degrees, anticlockwise.
  float Rotation() const;
  void SetRotation(float degrees) const;
  float WorldRotation() const;
  void SetWorldRotation(float degrees) const;

  Vec2 Scale() const;
  void SetScale(Vec2 scale) const;
  void SetScale(float scale) const { SetScale({scale, scale}); }

  Vec2 Size() const { return LocalRect().Size(); }
  void SetSize(Vec2 size) const;
  // How much larger than the span of its anchors the node is: its size, unless it stretches.
  Vec2 SizeDelta() const;
  void SetSizeDelta(Vec2 delta) const;

  Vec2 Pivot() const;
  void SetPivot(Vec2 pivot) const;
  Anchors GetAnchors() const;
  void SetAnchors(Anchors anchors) const;

  // Its rectangle in its own space, and the upright one around it on the canvas.
  Rect LocalRect() const;
  Rect CanvasRect() const { return ToCanvasSpace().BoundsOf(LocalRect()); }
  Affine ToCanvasSpace() const;
  // A point of the canvas in the node's own space.
  Vec2 FromCanvas(Vec2 point) const;

  // --- Drawing ---

  // Multiplies the alpha of everything at and below the node.
  float Opacity() const;
  void SetOpacity(float opacity) const;
  // Nothing at or below the node is drawn or touched outside its rectangle.
  void SetClipsChildren(bool clips) const;
  // Higher orders are drawn later, equal ones in tree order. Without one, a node has its parent's;
  // a root has 0.
  void SetSortOrder(std::optional<int> order) const;
  Layer GetLayer() const;
  void SetLayer(Layer layer) const;

 private:
  friend class Behaviour;
  friend class SceneTree;

  Node(uint32_t index, uint32_t generation) : index(index), generation(generation) {}

  NodeData& Data() const;
  void Attach(Ref<Behaviour> behaviour) const;
  [[noreturn]] void ThrowNoBehaviour(const std::type_info& type) const;

  uint32_t index;
  // Never 0 in a handle to a node.
  uint32_t generation;
};

template <std::derived_from<Behaviour> T, class... Args>
Ref<T> Node::Add(Args&&... args) const {
  const Ref<T> added = MakeRef<T>(std::forward<Args>(args)...);
  if constexpr (std::is_copy_constructible_v<T>) {
    static_cast<Behaviour&>(*added).copy = [](const Behaviour& original) -> Ref<Behaviour> {
      return MakeRef<T>(static_cast<const T&>(original));
    };
  }
  Attach(added);
  return added;
}

template <class T>
Ref<T> Node::TryGet() const {
  for (const Ref<Behaviour>& behaviour : Behaviours()) {
    if (Ref<T> found = behaviour.As<T>()) {
      return found;
    }
  }
  return nullptr;
}

template <class T>
Ref<T> Node::Get() const {
  Ref<T> found = TryGet<T>();
  if (!found) {
    ThrowNoBehaviour(typeid(T));
  }
  return found;
}

}  // namespace Engine
