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

Texture::Texture(Bitmap whole)
    : width(whole.Width()), height(whole.Height()), whole(std::move(whole)) {}

bool Texture::KeepsPixels() {
  return Global<PixelPolicy>().keeps;
}

void Texture::SetKeepsPixels(bool keeps) {
  Global<PixelPolicy>().keeps = keeps;
}

void Texture::Write(Bitmap pixels, int x, int y) {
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
  std::vector<Picture*> residents;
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

std::vector<std::shared_ptr<Picture::Page>> Picture::LivePages() {
  auto& pages = Global<std::vector<std::weak_ptr<Page>>>();
  std::erase_if(pages, [](const auto& known) { return known.expired(); });
  std::vector<std::shared_ptr<Page>> live;
  for (const auto& known : pages) {
    live.push_back(known.lock());
  }
  return live;
}

void Picture::Settle(const std::shared_ptr<Page>& onto, const PixelRect& rect,
                     const Bitmap& bitmap) {
  texture = onto;
  page = onto.get();
  place = rect;
  page->Write(Padded(bitmap), place.x, place.y);
  page->residents.push_back(this);
  uvOrigin = UvOf(place.x + kPadding, place.y + kPadding + height);
  uvSize = UvOf(width, -height);
}

void Picture::PlaceInAtlas(Bitmap bitmap) {
  std::vector<std::shared_ptr<Page>> pages = LivePages();
  for (const std::shared_ptr<Page>& candidate : pages) {
    if (const auto rect = candidate->packer.Take(width + 2 * kPadding, height + 2 * kPadding)) {
      Settle(candidate, *rect, bitmap);
      return;
    }
  }
  const auto fresh = std::make_shared<Page>();
  Global<std::vector<std::weak_ptr<Page>>>().push_back(fresh);
  Settle(fresh, *fresh->packer.Take(width + 2 * kPadding, height + 2 * kPadding), bitmap);
}

void Picture::PackPages() {
  constexpr int64_t kMostMovedArea = int64_t{kPageSide} * kPageSide / 4;
  const std::vector<std::shared_ptr<Page>> pages = LivePages();
  if (pages.size() < 2) {
    return;
  }
  const auto areaOf = [](const Page& page) {
    int64_t area = 0;
    for (const Picture* resident : page.residents) {
      area += int64_t{resident->width + 2 * kPadding} * (resident->height + 2 * kPadding);
    }
    return area;
  };
  const std::shared_ptr<Page> emptiest = *std::ranges::min_element(
      pages, {}, [&](const std::shared_ptr<Page>& page) { return areaOf(*page); });
  const bool isMovable = areaOf(*emptiest) <= kMostMovedArea &&
                         std::ranges::all_of(emptiest->residents, [](const Picture* resident) {
                           return static_cast<bool>(resident->remake);
                         });
  if (!isMovable) {
    return;
  }

  // Every picture finds a place elsewhere, or none moves.
  struct Move {
    Picture* picture;
    std::shared_ptr<Page> onto;
    PixelRect rect;
  };
  std::vector<Move> moves;
  for (Picture* resident : emptiest->residents) {
    for (const std::shared_ptr<Page>& other : pages) {
      if (other == emptiest) {
        continue;
      }
      if (const auto rect =
              other->packer.Take(resident->width + 2 * kPadding, resident->height + 2 * kPadding)) {
        moves.push_back({resident, other, *rect});
        break;
      }
    }
    if (moves.empty() || moves.back().picture != resident) {
      for (const Move& taken : moves) {
        taken.onto->packer.GiveBack(taken.rect);
      }
      return;
    }
  }
  emptiest->residents.clear();
  for (const Move& move : moves) {
    move.picture->Settle(move.onto, move.rect, move.picture->Remade());
  }
}

Bitmap Picture::Remade() const {
  Bitmap bitmap = remake ? remake() : Bitmap();
  if (bitmap.Width() != width || bitmap.Height() != height) {
    return Bitmap(width, height);
  }
  return bitmap;
}

}  // namespace Engine
