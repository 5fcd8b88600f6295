#include "engine/widgets/layout.h"

#include "engine/widgets/text.h"

namespace Engine {
namespace {

std::vector<Node> ShownChildren(Node node) {
  std::vector<Node> children = node.Children();
  std::erase_if(children, [](Node child) { return !child.IsActiveSelf(); });
  return children;
}

Vec2 LargestSize(const std::vector<Node>& nodes) {
  Vec2 largest;
  for (const Node node : nodes) {
    largest = {std::max(largest.x, node.Size().x), std::max(largest.y, node.Size().y)};
  }
  return largest;
}

// The boxes of the children, with the top left corner of the whole block at the origin.
std::vector<Rect> LayOut(const LayoutGroup& group, const std::vector<Node>& children) {
  const Vec2 largest = LargestSize(children);
  const size_t perLine = group.flow == Flow::Row      ? children.size()
                         : group.flow == Flow::Column ? 1
                                                      : std::max(group.columns, 1);
  std::vector<Rect> boxes;
  Vec2 corner;
  for (const Node child : children) {
    const Vec2 size{group.flow == Flow::Row ? child.Size().x : largest.x,
                    group.flow == Flow::Column ? child.Size().y : largest.y};
    boxes.push_back({corner - Vec2{0, size.y}, corner + Vec2{size.x, 0}});
    corner.x += size.x + group.spacing.x;
    if (boxes.size() % perLine == 0) {
      corner = {0, corner.y - size.y - group.spacing.y};
    }
  }
  return boxes;
}

Vec2 ExtentOf(const std::vector<Rect>& boxes) {
  Vec2 extent;
  for (const Rect& box : boxes) {
    extent = {std::max(extent.x, box.max.x), std::max(extent.y, -box.min.y)};
  }
  return extent;
}

// A chain of directly nested layouts is arranged from the inside by its outermost one.
void ArrangeChain(Node node) {
  for (const Node child : ShownChildren(node)) {
    if (child.TryGet<Layout>()) {
      ArrangeChain(child);
    }
  }
  node.Get<Layout>()->Arrange();
}

}  // namespace

void Layout::OnLayout() {
  const Node parent = GetNode().Parent();
  if (!parent || !parent.TryGet<Layout>()) {
    ArrangeChain(GetNode());
  }
}

void RebuildLayout(Node node) {
  for (const Node child : ShownChildren(node)) {
    RebuildLayout(child);
  }
  if (const Ref<Layout> layout = node.TryGet<Layout>()) {
    layout->Arrange();
  }
}

void LayoutGroup::Arrange() {
  const Node node = GetNode();
  const std::vector<Node> children = ShownChildren(node);
  const std::vector<Rect> boxes = LayOut(*this, children);
  const Vec2 block =
      ExtentOf(boxes) + Vec2{padding.left + padding.right, padding.top + padding.bottom};
  if (fitsChildren) {
    node.SetSize(flow == Flow::Row ? Vec2{block.x, node.Size().y} : Vec2{node.Size().x, block.y});
  }

  const Rect rect = node.LocalRect();
  const Vec2 topLeft =
      rect.min + (rect.Size() - block) * alignment + Vec2{padding.left, block.y - padding.top};
  const Vec2 inBox = flow == Flow::Grid ? Vec2{0.5f, 0.5f} : alignment;
  for (size_t i = 0; i < children.size(); ++i) {
    const Vec2 size = children[i].Size();
    const Vec2 bottomLeft = topLeft + boxes[i].min + (boxes[i].Size() - size) * inBox;
    children[i].SetLocalPosition(bottomLeft + size * children[i].Pivot());
  }
}

void TextFitter::Arrange() {
  const Node node = GetNode();
  const Ref<Text> text = node.Get<Text>();
  const Vec2 wanted = text->PreferredSize();
  node.SetSize(text->style.overflow == Overflow::Wrap ? Vec2{node.Size().x, wanted.y}
                                                      : Vec2{wanted.x, node.Size().y});
}

}  // namespace Engine
