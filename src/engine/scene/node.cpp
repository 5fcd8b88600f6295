/*
 * Turns calls on a handle into work on the NodeData behind it, which Data() looks up, throwing
 * when the handle is empty or stale. Changes to the tree's shape go through the scene tree, while
 * placement and drawing settings are written straight into the data. Rectangles, canvas
 * transforms, world rotations and world scales are not stored but worked out by walking up the
 * parents to the stage, the node that has none.
 */
#include "engine/scene/node.h"

#include <numbers>

#include "engine/scene/scene_tree.h"

namespace Engine {
namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;

SceneTree& Tree() {
  return SceneTree::Get();
}

// An empty handle stands for the top of the scene; a stale one is an error.
NodeData& ParentData(Node parent) {
  NodeData* data = parent == Node() ? &Tree().Stage() : Tree().TryData(parent);
  if (!data) {
    throw MissingObjectError("the parent node has been destroyed");
  }
  return *data;
}

std::vector<Node> Handles(const std::vector<NodeData*>& nodes) {
  std::vector<Node> handles;
  handles.reserve(nodes.size());
  for (const NodeData* node : nodes) {
    handles.push_back(node->handle);
  }
  return handles;
}

// Siblings may share a name, so each one that matches a step is tried.
const NodeData* Follow(const NodeData& from, std::string_view path, bool activeOnly) {
  const size_t slash = path.find('/');
  const std::string_view step = path.substr(0, slash);
  for (const NodeData* child : from.children) {
    if (child->name != step || (activeOnly && !child->active)) {
      continue;
    }
    if (slash == std::string_view::npos) {
      return child;
    }
    // For "Row/num", a first "Row" without a "num" does not end the search; the next "Row" is
    // tried.
    if (const NodeData* found = Follow(*child, path.substr(slash + 1), activeOnly)) {
      return found;
    }
  }
  return nullptr;
}

// Shallow nodes win, so "Window_Lobby" is never some deep namesake.
Node Search(std::string_view path, bool activeOnly) {
  const bool fromRoot = path.starts_with('/');
  path.remove_prefix(fromRoot ? 1 : 0);
  std::vector<const NodeData*> queue{&Tree().Stage()};
  // The queue grows while it is read, hence the index. The path is tried below each queued node in
  // turn, and a path that begins with "/" is tried below the stage alone.
  for (size_t i = 0; i < queue.size(); ++i) {
    const NodeData& next = *queue[i];
    if (const NodeData* found = Follow(next, path, activeOnly)) {
      return found->handle;
    }
    // Nothing below an inactive node is active, so a search for active nodes need not enter it.
    if (!fromRoot && (next.active || !activeOnly)) {
      queue.insert(queue.end(), next.children.begin(), next.children.end());
    }
  }
  return {};
}

Rect RectOf(const NodeData& node) {
  if (!node.parent) {
    return kCanvas;
  }
  // With equal anchors the parent's size plays no part, so an empty rectangle will do and the walk
  // up stops here.
  const bool stretches = node.anchors.min != node.anchors.max;
  return node.RectIn(stretches ? RectOf(*node.parent) : Rect());
}

Affine CanvasSpaceOf(const NodeData& node) {
  if (!node.parent) {
    return {};
  }
  // The parent's transform stands on the left: a point goes through this node's own first, then
  // outward to the canvas.
  return CanvasSpaceOf(*node.parent) * node.TransformIn(RectOf(*node.parent));
}

Vec2 FromCanvasInto(const NodeData& node, Vec2 point) {
  const std::optional<Affine> inverse = CanvasSpaceOf(node).Inverse();
  // If the node or an ancestor is scaled to 0, there is no way back from the canvas, and the
  // answer is (0, 0).
  return inverse ? inverse->Apply(point) : Vec2();
}

float WorldRotationOf(const NodeData& node) {
  // A node at 30 degrees below a parent at 90 has a world rotation of 120.
  return node.rotation + (node.parent ? WorldRotationOf(*node.parent) : 0);
}

Vec2 WorldScaleOf(const NodeData& node) {
  return node.parent ? node.scale * WorldScaleOf(*node.parent) : node.scale;
}

}  // namespace

Node Node::Create(std::string_view name, Node parent) {
  NodeData& node = Tree().Create(ParentData(parent));
  node.name = name;
  // A new node has no behaviours to wake, so the parent's state is copied without a Refresh.
  node.active = node.parent->active;
  return node.handle;
}

Node Node::CreatePrototype(std::string_view name) {
  // The shelf lies apart from the stage, where the searches and the drawing begin.
  NodeData& node = Tree().Create(Tree().Shelf());
  node.name = name;
  return node.handle;
}

Node Node::FindInScene(std::string_view path) {
  return Search(path, true);
}

Node Node::FindAnywhere(std::string_view path) {
  // Two full passes, so a deep active match wins over a shallow inactive one.
  const Node active = Search(path, true);
  return active ? active : Search(path, false);
}

std::vector<Node> Node::Roots() {
  return Handles(Tree().Stage().children);
}

Node::operator bool() const {
  return Tree().TryData(*this) != nullptr;
}

NodeData& Node::Data() const {
  NodeData* data = Tree().TryData(*this);
  if (!data) [[unlikely]] {
    // Generation 0 belongs to the empty handle, which tells a node that was never set from one
    // that is gone.
    throw MissingObjectError(generation == 0 ? "used an empty node" : "used a destroyed node");
  }
  return *data;
}

Node Node::Clone(Node parent) const {
  // Cloned off the scene, as `parent` may lie inside the original.
  NodeData& destination = ParentData(parent);
  NodeData& clone = Tree().Clone(Data(), Tree().Shelf());
  // Kept before Refresh, as hooks that run when the clone wakes may destroy it, and the reference
  // with it.
  const Node handle = clone.handle;
  Tree().Move(clone, destination, destination.children.size());
  Tree().Refresh(clone);
  return handle;
}

void Node::Destroy() const {
  Tree().DestroyLater(*this);
}

void Node::DestroyNow() const {
  if (*this) {
    Tree().Destroy(Data());
  }
}

void Node::DestroyChildren() const {
  // Children() gives a copy of the handles, so the loop is not upset as the list shrinks. A child
  // that an earlier one's hooks destroyed is passed over by DestroyNow.
  for (const Node child : Children()) {
    child.DestroyNow();
  }
}

const std::string& Node::Name() const {
  return Data().name;
}

void Node::SetName(std::string_view name) const {
  Data().name = name;
}

std::string Node::Path() const {
  return Parent() ? Parent().Path() + "/" + Name() : Name();
}

bool Node::IsActiveSelf() const {
  return Data().activeSelf;
}

bool Node::IsActive() const {
  return Data().active;
}

void Node::SetActive(bool active) const {
  NodeData& node = Data();
  // Setting the value that the node already has ends here, without a Refresh.
  if (std::exchange(node.activeSelf, active) != active) {
    node.parent->activeChildrenStale = true;
    Tree().Refresh(node);
  }
}

Node Node::Parent() const {
  return Data().parent->handle;
}

void Node::SetParent(Node parent, Keep keep) const {
  NodeData& node = Data();
  NodeData& destination = ParentData(parent);
  // The node also keeps its position among its siblings.
  if (node.parent == &destination) {
    return;
  }
  // A node below itself would close a loop, and the walks up the parents would never end.
  if (parent && parent.IsWithin(*this)) {
    throw std::invalid_argument("cannot put " + Path() + " inside itself");
  }
  if (keep == Keep::LocalPlacement) {
    Tree().Move(node, destination, destination.children.size());
  } else {
    // Position, rotation and scale are read before the move, since they are worked out through the
    // old parent.
    const Vec2 position = CanvasPosition();
    const float rotation = WorldRotation();
    const Vec2 scale = WorldScaleOf(node);
    const Vec2 outer = WorldScaleOf(destination);
    Tree().Move(node, destination, destination.children.size());
    SetCanvasPosition(position);
    SetWorldRotation(rotation);
    // A world scale of 6 below a parent at 2 is stored as 3. Where the new parent's scale is 0 on
    // either axis, the node keeps its own scale, as there is nothing to divide by.
    if (outer.x != 0 && outer.y != 0) {
      node.scale = {scale.x / outer.x, scale.y / outer.y};
    }
  }
  // Comes last, so that hooks which run because of the new parent find the node in place.
  Tree().Refresh(node);
}

bool Node::IsWithin(Node ancestor) const {
  // The walk ends above a root, whose Parent() is empty.
  for (Node node = *this; node; node = node.Parent()) {
    if (node == ancestor) {
      return true;
    }
  }
  return false;
}

int Node::ChildCount() const {
  return static_cast<int>(Data().children.size());
}

Node Node::Child(int position) const {
  if (position < 0 || position >= ChildCount()) {
    throw MissingObjectError(Path() + " has no child at " + std::to_string(position));
  }
  return Data().children[position]->handle;
}

std::vector<Node> Node::Children() const {
  return Handles(Data().children);
}

int Node::SiblingIndex() const {
  const NodeData& node = Data();
  const auto& siblings = node.parent->children;
  return static_cast<int>(std::ranges::find(siblings, &node) - siblings.begin());
}

void Node::SetSiblingIndex(int position) const {
  NodeData& node = Data();
  Tree().Move(node, *node.parent, std::max(position, 0));
}

void Node::BringToFront() const {
  NodeData& node = Data();
  Tree().Move(node, *node.parent, node.parent->children.size());
}

Node Node::Find(std::string_view path) const {
  const Node found = TryFind(path);
  if (!found) {
    throw MissingObjectError(Path() + " has no child " + std::string(path));
  }
  return found;
}

Node Node::TryFind(std::string_view path) const {
  // An empty path leads to the node itself. Inactive descendants are found too.
  const NodeData* found = path.empty() ? &Data() : Follow(Data(), path, false);
  return found ? found->handle : Node();
}

std::span<const Ref<Behaviour>> Node::Behaviours() const {
  return Data().behaviours;
}

void Node::Attach(Ref<Behaviour> behaviour) const {
  Tree().Attach(Data(), std::move(behaviour));
}

void Node::ThrowNoBehaviour(const std::type_info& type) const {
  throw MissingObjectError(Path() + " has no " + ShortTypeName(type));
}

Vec2 Node::LocalPosition() const {
  const NodeData& node = Data();
  // With the anchor at x = 100 in the parent's space and an anchored x of -20, the local x is 80.
  return node.AnchorIn(RectOf(*node.parent)) + node.anchoredPosition;
}

void Node::SetLocalPosition(Vec2 position) const {
  NodeData& node = Data();
  node.anchoredPosition = position - node.AnchorIn(RectOf(*node.parent));
}

Vec2 Node::AnchoredPosition() const {
  return Data().anchoredPosition;
}

void Node::SetAnchoredPosition(Vec2 position) const {
  Data().anchoredPosition = position;
}

void Node::SetCanvasPosition(Vec2 position) const {
  // The point is taken into the parent's space, so the node's own rotation and scale do not
  // matter.
  SetLocalPosition(FromCanvasInto(*Data().parent, position));
}

float Node::Rotation() const {
  return Data().rotation;
}

void Node::SetRotation(float degrees) const {
  NodeData& node = Data();
  node.rotation = degrees;
  // The direction is stored beside the angle, so the two must be set together; at 90 degrees it is
  // about (0, 1).
  node.heading = {std::cos(degrees * kRadiansPerDegree), std::sin(degrees * kRadiansPerDegree)};
}

float Node::WorldRotation() const {
  return WorldRotationOf(Data());
}

void Node::SetWorldRotation(float degrees) const {
  // Below a parent with a world rotation of 30, a world rotation of 0 is stored as -30.
  SetRotation(degrees - WorldRotationOf(*Data().parent));
}

Vec2 Node::Scale() const {
  return Data().scale;
}

void Node::SetScale(Vec2 scale) const {
  Data().scale = scale;
}

void Node::SetSize(Vec2 size) const {
  NodeData& node = Data();
  // With anchors from 0 to 1 in a parent 200 wide, a width of 150 is stored as -50. With equal
  // anchors it is stored as it is.
  node.sizeDelta = size - RectOf(*node.parent).Size() * (node.anchors.max - node.anchors.min);
}

Vec2 Node::SizeDelta() const {
  return Data().sizeDelta;
}

void Node::SetSizeDelta(Vec2 delta) const {
  Data().sizeDelta = delta;
}

Vec2 Node::Pivot() const {
  return Data().pivot;
}

void Node::SetPivot(Vec2 pivot) const {
  Data().pivot = pivot;
}

Anchors Node::GetAnchors() const {
  return Data().anchors;
}

void Node::SetAnchors(Anchors anchors) const {
  // The anchored position and size delta keep their numbers, so the node may move and change size.
  Data().anchors = anchors;
}

Rect Node::LocalRect() const {
  return RectOf(Data());
}

Affine Node::ToCanvasSpace() const {
  return CanvasSpaceOf(Data());
}

Vec2 Node::FromCanvas(Vec2 point) const {
  return FromCanvasInto(Data(), point);
}

float Node::Opacity() const {
  return Data().opacity;
}

void Node::SetOpacity(float opacity) const {
  // Needs no Refresh, nor do the setters below: PlaceGraphics reads these values from the nodes
  // afresh on each call.
  Data().opacity = opacity;
}

void Node::SetClipsChildren(bool clips) const {
  Data().clipsChildren = clips;
}

void Node::SetSortOrder(std::optional<int> order) const {
  Data().sortOrder = order;
}

Layer Node::GetLayer() const {
  return Data().layer;
}

void Node::SetLayer(Layer layer) const {
  Data().layer = layer;
}

}  // namespace Engine
