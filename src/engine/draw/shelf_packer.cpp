#include "engine/draw/shelf_packer.h"

#include <algorithm>

namespace Engine {
namespace {

// Shelves come in few heights, so that like pictures share one.
constexpr int kHeightStep = 16;

}  // namespace

std::optional<PixelRect> ShelfPacker::Take(int width, int height) {
  const int shelfHeight = (height + kHeightStep - 1) / kHeightStep * kHeightStep;
  for (size_t index = 0; index < shelves.size(); ++index) {
    Shelf& shelf = shelves[index];
    if (shelf.taken.empty() && shelf.height > shelfHeight && width <= side) {
      // An empty shelf that is higher than needed leaves the rest of its height to another.
      const Shelf rest{
          .y = shelf.y + shelfHeight, .height = shelf.height - shelfHeight, .widestRoom = side};
      shelf.height = shelfHeight;
      const auto rect = TakeFrom(shelf, width, height);
      shelves.insert(shelves.begin() + static_cast<ptrdiff_t>(index) + 1, rest);
      return rect;
    }
    if (const auto rect =
            shelf.height == shelfHeight ? TakeFrom(shelf, width, height) : std::nullopt) {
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
  auto shelf = std::ranges::find(shelves, rect.y, &Shelf::y);
  shelf->taken.erase(rect.x);
  shelf->widestRoom = side;
  if (shelf->taken.empty()) {
    // Empty neighbours become one shelf, which can take a picture of any height up to theirs.
    if (const auto next = shelf + 1; next != shelves.end() && next->taken.empty()) {
      shelf->height += next->height;
      shelves.erase(next);
    }
    if (shelf != shelves.begin() && (shelf - 1)->taken.empty()) {
      (shelf - 1)->height += shelf->height;
      shelves.erase(shelf);
    }
  }
  while (!shelves.empty() && shelves.back().taken.empty()) {
    shelves.pop_back();
  }
}

}  // namespace Engine
