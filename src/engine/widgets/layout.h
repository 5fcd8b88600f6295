// Arranging children in a row, a column or a grid, and sizing a node to its text.
#pragma once

#include "engine/scene/node.h"

namespace Engine {

// Arranges its node in every frame in which it is shown, inner layouts first.
class Layout : public Behaviour {
 public:
  virtual void Arrange() = 0;

 private:
  void OnLayout() override;
};

// Runs every layout at and below the node now, for code that needs the result in this frame.
void RebuildLayout(Node node);

enum class Flow { Row, Column, Grid };

// Places the active children, each at its own size, from the left and the top.
class LayoutGroup : public Layout {
 public:
  void Arrange() override;

  Flow flow = Flow::Row;
  // Of a grid, whose cells are as large as its largest child.
  int columns = 1;
  Vec2 spacing;
  Edges padding;
  // Where the children go when there is room to spare: (0, 0) is bottom left, (1, 1) top right.
  Vec2 alignment{0.5f, 0.5f};
  // Gives the node the width of a row, or the height of a column or a grid.
  bool fitsChildren = false;
};

// Gives the node the height of its wrapped text, or the width of its single line.
class TextFitter : public Layout {
 public:
  void Arrange() override;
};

}  // namespace Engine
