/*
 * Walks the active nodes from the stage down and lists the running graphics, each with a
 * transform, clip, opacity and sort order derived from its parent's. PlaceGraphics puts the list
 * in back to front order, and HitTest reads it from the end, so the topmost graphic that catches
 * the touch wins.
 */
#include "engine/scene/graphic.h"

#include "engine/scene/scene_tree.h"

namespace Engine {
namespace {

void PlaceChildren(NodeData& parent, const PlacedGraphic& outer,
                   std::vector<PlacedGraphic>& placed) {
  for (NodeData* node : SceneTree::ActiveChildren(parent)) {
    PlacedGraphic inner{.graphic = node->graphic,
                        .toCanvas = outer.toCanvas * node->TransformIn(outer.rect),
                        .rect = node->RectIn(outer.rect),
                        .clip = outer.clip,
                        .opacity = outer.opacity * node->opacity,
                        .sortOrder = node->sortOrder.value_or(outer.sortOrder)};
    if (node->clipsChildren) {
      // The clip is an upright rectangle, so a rotated node clips to the box around it.
      inner.clip = inner.clip.Intersection(inner.toCanvas.BoundsOf(inner.rect));
    }
    // Clips only shrink on the way down, so nothing below could show either.
    if (inner.clip.IsEmpty()) {
      continue;
    }
    // A node that shows nothing itself still hands its placement on to its children.
    if (inner.graphic && inner.graphic->IsRunning() && node->layer != Layer::Hidden) {
      placed.push_back(inner);
    }
    if (!node->children.empty()) {
      PlaceChildren(*node, inner, placed);
    }
  }
}

bool Catches(const PlacedGraphic& placed, Vec2 point) {
  if (!placed.graphic->catchesTouches || !placed.clip.Contains(point)) {
    return false;
  }
  // A node scaled to 0 has no inverse and cannot be touched.
  const std::optional<Affine> toLocal = placed.toCanvas.Inverse();
  if (!toLocal) {
    return false;
  }
  const Vec2 local = toLocal->Apply(point);
  return placed.rect.Contains(local) && placed.graphic->Covers(local);
}

}  // namespace

void PlaceGraphics(std::vector<PlacedGraphic>& placed) {
  placed.clear();
  PlaceChildren(SceneTree::Get().Stage(), {.rect = kCanvas}, placed);
  if (!std::ranges::is_sorted(placed, {}, &PlacedGraphic::sortOrder)) {
    // A stable sort keeps tree order among equals: A, B and C with orders 0, 1 and 0 become A, C,
    // B.
    std::ranges::stable_sort(placed, {}, &PlacedGraphic::sortOrder);
  }
}

Node HitTest(Vec2 point) {
  std::vector<PlacedGraphic> placed;
  PlaceGraphics(placed);
  const auto hit = std::find_if(placed.rbegin(), placed.rend(),
                                [point](const PlacedGraphic& one) { return Catches(one, point); });
  return hit == placed.rend() ? Node() : hit->graphic->GetNode();
}

}  // namespace Engine
