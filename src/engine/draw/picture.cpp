#include "engine/draw/picture.h"

#include "engine/draw/shelf_packer.h"
#include "engine/kit/global.h"

namespace Engine {
namespace {

constexpr int kPageSide = 2048;
constexpr int kLongestSharedSide = 320;
// The picture's edge is repeated around it, so that filtering never reaches a neighbour.
constexpr int kPadding = 1;

void CopyPadded(const Bitmap& source, Bitmap& page, const PixelRect& place) {
  for (int y = 0; y < place.height; ++y) {
    const Pixel* from = &source.At(0, std::clamp(y - kPadding, 0, source.Height() - 1));
    Pixel* to = &page.At(place.x, place.y + y);
    to = std::fill_n(to, kPadding, from[0]);
    to = std::copy_n(from, source.Width(), to);
    std::fill_n(to, kPadding, from[source.Width() - 1]);
  }
}

Vec2 UvOf(int x, int y) {
  return Vec2{static_cast<float>(x), static_cast<float>(y)} / kPageSide;
}

}  // namespace

struct Picture::Page : Texture {
  Page() { bitmap = Bitmap(kPageSide, kPageSide); }

  ShelfPacker packer{kPageSide};
};

Picture::Picture(Bitmap bitmap) {
  if (std::max(bitmap.Width(), bitmap.Height()) <= kLongestSharedSide) {
    PlaceInAtlas(bitmap);
  } else {
    texture = std::make_shared<Texture>();
    texture->bitmap = std::move(bitmap);
  }
}

Picture::~Picture() {
  if (page) {
    page->packer.GiveBack(place);
  }
}

const Picture& Picture::White() {
  struct WhitePicture : Picture {
    WhitePicture() : Picture(Bitmap(1, 1, {255, 255, 255, 255})) {}
  };
  return Global<WhitePicture>();
}

void Picture::PlaceInAtlas(const Bitmap& bitmap) {
  const auto takePlaceOn = [&](const std::shared_ptr<Page>& candidate) {
    const auto rect =
        candidate->packer.Take(bitmap.Width() + 2 * kPadding, bitmap.Height() + 2 * kPadding);
    if (rect) {
      texture = candidate;
      page = candidate.get();
      place = *rect;
    }
    return rect.has_value();
  };

  auto& pages = Global<std::vector<std::weak_ptr<Page>>>();
  std::erase_if(pages, [](const auto& known) { return known.expired(); });
  if (std::ranges::none_of(pages, [&](const auto& known) { return takePlaceOn(known.lock()); })) {
    const auto fresh = std::make_shared<Page>();
    pages.push_back(fresh);
    takePlaceOn(fresh);
  }

  CopyPadded(bitmap, page->bitmap, place);
  if (page->changes) {
    page->changes->push_back(place);
  }
  uvOrigin = UvOf(place.x + kPadding, place.y + kPadding + bitmap.Height());
  uvSize = UvOf(bitmap.Width(), -bitmap.Height());
}

}  // namespace Engine
