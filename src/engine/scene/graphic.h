// What a node shows, and the list of all that the scene shows, for drawing and for hit-testing.
#pragma once

#include <vector>

#include "engine/scene/node.h"

namespace Engine {

class Graphic;
class Painter;

// A graphic as it stands on the canvas in this frame.
struct PlacedGraphic {
  Graphic* graphic = nullptr;
  Affine toCanvas;
  // In the node's own space.
  Rect rect;
  // In canvas units.
  Rect clip = kCanvas;
  float opacity = 1;
  int sortOrder = 0;
};

// A node has at most one.
class Graphic : public Behaviour {
 public:
  virtual void Draw(Painter& painter, const PlacedGraphic& placed) = 0;
  // Whether a touch at this point of the node's rectangle lands on the graphic.
  virtual bool Covers(Vec2 /*local*/) const { return true; }

  Color color;
  // Off for decoration. A graphic that catches touches hides what lies behind it from the finger,
  // even when it is transparent.
  bool catchesTouches = false;
};

// Replaces the content of `placed` with every running graphic, back to front.
void PlaceGraphics(std::vector<PlacedGraphic>& placed);

// The node of the frontmost graphic that catches a touch at this point of the canvas, if any.
Node HitTest(Vec2 point);

}  // namespace Engine
