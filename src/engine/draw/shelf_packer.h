// Hands out rectangles of a square page, side by side on shelves, and takes them back.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/draw/bitmap.h"

namespace Engine {

class ShelfPacker {
 public:
  explicit ShelfPacker(int side) : side(side) {}

  // None when the page has no room for it.
  std::optional<PixelRect> Take(int width, int height);
  void GiveBack(const PixelRect& rect);

 private:
  struct Shelf {
    int y = 0;
    int height = 0;
    // The width of each rectangle in use, by its left edge.
    std::map<int, int> taken;
    // No wider rectangle fits. A full shelf of glyphs is then passed over without a walk.
    int widestRoom;
  };

  std::optional<PixelRect> TakeFrom(Shelf& shelf, int width, int height) const;

  int side;
  std::vector<Shelf> shelves;
};

}  // namespace Engine
