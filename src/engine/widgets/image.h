// A picture in a node's rectangle: a panel, an icon, a bar or a plane.
#pragma once

#include "engine/draw/sprite.h"
#include "engine/scene/graphic.h"

namespace Engine {

// Where a partly filled image grows from. `Clockwise` sweeps round from the top.
enum class Fill { FromLeft, FromRight, FromBottom, FromTop, Clockwise };

class Image : public Graphic {
 public:
  // Gives the node the sprite's own size.
  void SetNativeSize();

  void Draw(Painter& painter, const PlacedGraphic& placed) override;

  // Without one the image is a rectangle of its colour.
  Ref<Sprite> sprite;
  // The borders of the sprite that keep their size while the middle stretches.
  Edges slice;
  // Fits the sprite inside the rectangle instead of stretching it.
  bool keepsAspect = false;
  // Adds its light to what lies behind, for glows and explosions.
  bool additive = false;
  Fill fill = Fill::FromLeft;
  // How much of the image shows, from 0 to 1.
  float fillAmount = 1;
};

}  // namespace Engine
