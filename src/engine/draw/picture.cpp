/*
 * Puts pictures on textures and holds the pixels that a renderer has yet to take. A picture of up
 * to 320 pixels on its longer side goes on a shared Page, a larger one on an Own. Each picture
 * keeps its texture alive, while the global list of pages holds weak pointers and so keeps none.
 * RemakeAll supplies lost pixels again through Write, which stores them according to whether
 * `whole` is empty.
 */
#include "engine/draw/picture.h"

#include "engine/draw/shelf_packer.h"
#include "engine/kit/global.h"

namespace Engine {
namespace {

constexpr int kPageSide = 1024;
constexpr int kLongestSharedSide = 320;
// The picture's edge is repeated around it, so that filtering never reaches a neighbour.
constexpr int kPadding = 1;

Bitmap Padded(const Bitmap& source) {
  Bitmap padded(source.Width() + 2 * kPadding, source.Height() + 2 * kPadding);
  for (int y = 0; y < padded.Height(); ++y) {
    // Clamping repeats the first and last rows; within a row, a b c comes out as a a b c c.
    const Pixel* from = &source.At(0, std::clamp(y - kPadding, 0, source.Height() - 1));
    Pixel* to = &padded.At(0, y);
    to = std::fill_n(to, kPadding, from[0]);
    to = std::copy_n(from, source.Width(), to);
    std::fill_n(to, kPadding, from[source.Width() - 1]);
  }
  return padded;
}

Vec2 UvOf(int x, int y) {
  return Vec2{static_cast<float>(x), static_cast<float>(y)} / kPageSide;
}

struct PixelPolicy {
  bool keeps = true;
};

}  // namespace

Texture::Texture(int width, int height)
    : width(width), height(height), whole(KeepsPixels() ? Bitmap(width, height) : Bitmap()) {}

// The sizes are read from the parameter before it is moved from, because `width` and `height` are
// declared ahead of `whole`.
Texture::Texture(Bitmap whole)
    : width(whole.Width()), height(whole.Height()), whole(std::move(whole)) {}

bool Texture::KeepsPixels() {
  return Global<PixelPolicy>().keeps;
}

void Texture::SetKeepsPixels(bool keeps) {
  Global<PixelPolicy>().keeps = keeps;
}

void Texture::Write(Bitmap pixels, int x, int y) {
  // With no full copy to write into, the pixels wait as a patch of their own until HandTo passes
  // them on.
  if (whole.Pixels().empty()) {
    patches.push_back({x, y, std::move(pixels)});
    return;
  }
  for (int row = 0; row < pixels.Height(); ++row) {
    std::ranges::copy(pixels.Pixels().subspan(static_cast<size_t>(row) * pixels.Width(),
                                              static_cast<size_t>(pixels.Width())),
                      &whole.At(x, y + row));
  }
  changes.push_back({x, y, pixels.Width(), pixels.Height()});
}

// A texture of one picture.
struct Picture::Own : Texture {
  Own(Bitmap bitmap, const Picture& picture) : Texture(std::move(bitmap)), picture(picture) {}

  void RemakeAll() override { Write(picture.Remade(), 0, 0); }

  const Picture& picture;
};

struct Picture::Page : Texture {
  Page() : Texture(kPageSide, kPageSide) {}

  void RemakeAll() override {
    for (const Picture* resident : residents) {
      Write(Padded(resident->Remade()), resident->place.x, resident->place.y);
    }
  }

  ShelfPacker packer{kPageSide};
  std::vector<const Picture*> residents;
};

Picture::Picture(Bitmap bitmap, Remake remake)
    : width(bitmap.Width()), height(bitmap.Height()), remake(std::move(remake)) {
  if (std::max(width, height) <= kLongestSharedSide) {
    PlaceInAtlas(std::move(bitmap));
  } else {
    texture = std::make_shared<Own>(std::move(bitmap), *this);
  }
}

Picture::~Picture() {
  if (page) {
    // The page is still alive here, as `texture` is released after this body. A picture left in
    // `residents` would be a dangling pointer in RemakeAll.
    page->packer.GiveBack(place);
    std::erase(page->residents, this);
  }
}

const Picture& Picture::White() {
  struct WhitePicture : Picture {
    WhitePicture() : Picture(WhitePixel(), WhitePixel) {}
    static Bitmap WhitePixel() { return Bitmap(1, 1, {255, 255, 255, 255}); }
  };
  return Global<WhitePicture>();
}

void Picture::PlaceInAtlas(Bitmap bitmap) {
  const auto takePlaceOn = [&](const std::shared_ptr<Page>& candidate) {
    const auto rect = candidate->packer.Take(width + 2 * kPadding, height + 2 * kPadding);
    if (rect) {
      texture = candidate;
      page = candidate.get();
      place = *rect;
    }
    return rect.has_value();
  };

  auto& pages = Global<std::vector<std::weak_ptr<Page>>>();
  std::erase_if(pages, [](const auto& known) { return known.expired(); });
  // The search stops at the first page with room. A fresh page always has it, as 320 + 2 is well
  // within 1024.
  if (std::ranges::none_of(pages, [&](const auto& known) { return takePlaceOn(known.lock()); })) {
    const auto fresh = std::make_shared<Page>();
    pages.push_back(fresh);
    takePlaceOn(fresh);
  }

  page->Write(Padded(bitmap), place.x, place.y);
  page->residents.push_back(this);
  // The origin is the bottom left and the height is negative, as rows run downwards. A picture 10
  // pixels high with its place at y 0 goes from 11/1024 at its bottom to 1/1024 at its top.
  uvOrigin = UvOf(place.x + kPadding, place.y + kPadding + height);
  uvSize = UvOf(width, -height);
}

Bitmap Picture::Remade() const {
  Bitmap bitmap = remake ? remake() : Bitmap();
  // Another size would not match the place taken on the page, so a mismatch, or having no
  // `remake`, gives a blank of the first size.
  if (bitmap.Width() != width || bitmap.Height() != height) {
    return Bitmap(width, height);
  }
  return bitmap;
}

}  // namespace Engine
