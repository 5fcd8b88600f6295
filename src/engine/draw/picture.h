// Pixels that are ready to be drawn. Small pictures share atlas pages, so that a frame takes few
// draw calls; a large one has a texture of its own.
#pragma once

#include <memory>
#include <vector>

#include "engine/draw/bitmap.h"
#include "engine/geometry.h"

namespace Engine {

// It lives as long as a picture lies on it.
struct Texture : std::enable_shared_from_this<Texture> {
  Bitmap bitmap;
  // What was written since a renderer last copied the bitmap; none while no renderer has.
  std::optional<std::vector<PixelRect>> changes;
};

class Picture {
 public:
  explicit Picture(Bitmap bitmap);
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  // Frees its place in the atlas.
  ~Picture();

  // For plain rectangles of colour.
  static const Picture& White();

  Texture& GetTexture() const { return *texture; }
  // The texture coordinates of a point, given from (0, 0) at the bottom left to (1, 1).
  Vec2 UvAt(Vec2 fraction) const { return uvOrigin + uvSize * fraction; }

 private:
  struct Page;

  void PlaceInAtlas(const Bitmap& bitmap);

  std::shared_ptr<Texture> texture;
  // The texture again if it is an atlas page, and the picture's place on it with its padding.
  Page* page = nullptr;
  PixelRect place;
  Vec2 uvOrigin{0, 1};
  Vec2 uvSize{1, -1};
};

}  // namespace Engine
