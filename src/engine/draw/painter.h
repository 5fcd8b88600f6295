// Turns the scene into a draw list. Each graphic describes itself to it in its node's own space.
#pragma once

#include "engine/draw/draw_list.h"
#include "engine/scene/graphic.h"

namespace Engine {

inline constexpr Rect kWholePicture{{0, 0}, {1, 1}};

enum class Blend { Over, Add };

// A colour as a vertex carries it.
Pixel InkOf(Color color, Blend blend = Blend::Over);

struct Corner {
  Vec2 position;
  // The point of the picture that lies here, from (0, 0) at its bottom left to (1, 1).
  Vec2 source;
  Pixel ink;
};

class Painter {
 public:
  // Throws nothing: a graphic that fails is logged and left out.
  const DrawList& PaintScene();
  // Paints the scene only for the pictures that it lacks, which the Batch living on this thread
  // notes; the draw list is then of no use.
  void NoteMissingPictures();

  // --- For the graphic that is being drawn ---

  // False when nothing within `rect` would be seen.
  bool Shows(const Rect& rect) const;
  // How many pixels one unit of each axis takes.
  Vec2 Magnification() const;
  // Moves the origin to `point`, and on to the nearest pixel corner unless the graphic is rotated.
  void SnapOriginTo(Vec2 point);

  void DrawQuad(const Picture& picture, const std::array<Corner, 4>& corners);
  void DrawRect(const Picture& picture, const Rect& rect, Pixel ink,
                const Rect& source = kWholePicture);

 private:
  void DrawGraphics();
  void SetClip(const Rect& canvasRect);

  std::vector<PlacedGraphic> graphics;
  DrawList list;
  Affine canvasToScreen;
  Affine toScreen;
  // The same area: in canvas units, and in whole pixels in both forms.
  Rect canvasClip;
  Rect screenClip;
  PixelRect scissor;
};

}  // namespace Engine
