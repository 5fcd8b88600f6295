#include "engine/draw/shelf_packer.h"

#include <algorithm>

namespace Engine {
namespace {

// Shelves come in few heights, so that like pictures share one.
constexpr int kHeightStep = 16;

}  // namespace

std::optional<PixelRect> ShelfPacker::Take(int width, int height) {
  const int shelfHeight = (height + kHeightStep - 1) / kHeightStep * kHeightStep;
  for (Shelf& shelf : shelves) {
    const bool suits =
        shelf.height == shelfHeight || (shelf.taken.empty() && shelf.height > shelfHeight);
    if (const auto rect = suits ? TakeFrom(shelf, width, height) : std::nullopt) {
      return rect;
    }
  }
  const int y = shelves.empty() ? 0 : shelves.back().y + shelves.back().height;
  if (y + shelfHeight > side) {
    return std::nullopt;
  }
  shelves.push_back({.y = y, .height = shelfHeight, .widestRoom = side});
  return TakeFrom(shelves.back(), width, height);
}

std::optional<PixelRect> ShelfPacker::TakeFrom(Shelf& shelf, int width, int height) const {
  if (width > shelf.widestRoom) {
    return std::nullopt;
  }
  int x = 0;
  int widest = 0;
  for (const auto [left, takenWidth] : shelf.taken) {
    if (left - x >= width) {
      break;
    }
    widest = std::max(widest, left - x);
    x = left + takenWidth;
  }
  if (x + width > side) {
    // Taking more only narrows the gaps, so this holds until something is given back.
    shelf.widestRoom = std::max(widest, side - x);
    return std::nullopt;
  }
  shelf.taken[x] = width;
  return PixelRect{x, shelf.y, width, height};
}

void ShelfPacker::GiveBack(const PixelRect& rect) {
  Shelf& shelf = *std::ranges::find(shelves, rect.y, &Shelf::y);
  shelf.taken.erase(rect.x);
  shelf.widestRoom = side;
  while (!shelves.empty() && shelves.back().taken.empty()) {
    shelves.pop_back();
  }
}

}  // namespace Engine
