/*
 * Raycast gathers the heights of the flat nodes under the pointer and picks one. OnLayout goes the
 * other way, from a Pose to its node's place relative to the camera, where height plays no part.
 */
#include "samples/units/top_view.h"

#include "engine/kit/global.h"

namespace ZoModel {
namespace {

void CollectHeights(Node node, Vec2 pointer, int layerMask, std::vector<float>& heights) {
  // An inactive node hides its children too, while one on another layer does not.
  if (!node.IsActiveSelf()) {
    return;
  }
  if ((layerMask >> static_cast<int>(node.GetLayer()) & 1) != 0 &&
      node.LocalRect().Contains(node.FromCanvas(pointer))) {
    const Ref<Pose> pose = node.TryGet<Pose>();
    heights.push_back(pose ? pose->position.y : 0);
  }
  for (const Node child : node.Children()) {
    CollectHeights(child, pointer, layerMask, heights);
  }
}

}  // namespace

MainCamera& MainCamera::Get() {
  return Global<MainCamera>();
}

std::optional<Vector3> MainCamera::Raycast(Vec2 pointer, float maxDistance, int layerMask) const {
  std::vector<float> heights;
  for (const Node root : Node::Roots()) {
    CollectHeights(root, pointer, layerMask, heights);
  }
  // With the camera at 10 and a reach of 1000, heights from -990 to 10 stay.
  std::erase_if(heights, [&](float y) { return y > position.y || y < position.y - maxDistance; });
  if (heights.empty()) {
    return std::nullopt;
  }
  const Vec2 offset = ToWorld(pointer);
  // The camera looks straight down, so the highest is the nearest.
  return Vector3{position.x + offset.x, std::ranges::max(heights), position.z + offset.y};
}

// After LateUpdate, which is when the camera moves.
void Pose::OnLayout() {
  const Vector3 seen = position - MainCamera::Get().position;
  GetNode().SetWorldPosition({seen.x, seen.z});
  GetNode().SetWorldRotation(-rotation.Heading());
}

}  // namespace ZoModel
