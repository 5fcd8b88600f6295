// Pixels that are ready to be drawn. Small pictures share atlas pages, so that a frame takes few
// draw calls; a large one has a texture of its own.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/draw/bitmap.h"
#include "engine/geometry.h"

namespace Engine {

// Remakes a picture's pixels, for a renderer that has lost its copy of them.
using Remake = std::function<Bitmap()>;

// Where pixels wait for a renderer. Until a graphics card holds them, the texture keeps them all,
// and it goes on keeping them where frames are drawn in memory (headless, and for screenshots
// without a card). Once a card does, each write waits here only until the renderer takes it, and
// a renderer that has no copy of a texture it was given before has it remade.
// It lives as long as a picture lies on it.
class Texture : public std::enable_shared_from_this<Texture> {
 public:
  // Blank.
  Texture(int width, int height);
  explicit Texture(Bitmap whole);
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  virtual ~Texture() = default;

  // Whether textures keep their pixels once a renderer has taken them. True at first; the window
  // that draws with a graphics card turns it off.
  static bool KeepsPixels();
  static void SetKeepsPixels(bool keeps);

  int Width() const { return width; }
  int Height() const { return height; }

  // All its pixels, for drawing in memory; blank where a card holds them and they have gone.
  const Bitmap& Pixels() const { return whole; }

  // Puts `pixels` with their top left at (`x`, `y`).
  void Write(Bitmap pixels, int x, int y);

  // A renderer's part. `upload(place, firstPixel, pixelsInARow)` is called for what it has not
  // taken yet: everything when `hasCopy` is false (the first time, or after it lost its copy),
  // else what was written since.
  template <class Upload>
  void HandTo(bool hasCopy, Upload upload);

 protected:
  // Writes every picture that lies on it again.
  virtual void RemakeAll() = 0;

 private:
  struct Patch {
    int x = 0;
    int y = 0;
    Bitmap pixels;
  };

  int width;
  int height;
  Bitmap whole;
  // Written since a renderer last took the pixels: places in `whole`, or patches once it is gone.
  std::vector<PixelRect> changes;
  std::vector<Patch> patches;
  bool isHanded = false;
};

class Picture {
 public:
  // Without `remake`, a picture whose pixels a renderer lost comes back blank.
  explicit Picture(Bitmap bitmap, Remake remake = {});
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
  struct Own;
  struct Page;

  void PlaceInAtlas(Bitmap bitmap);
  // Its pixels again, as large as at first.
  Bitmap Remade() const;

  std::shared_ptr<Texture> texture;
  // The texture again if it is an atlas page, and the picture's place on it with its padding.
  Page* page = nullptr;
  PixelRect place;
  Vec2 uvOrigin{0, 1};
  Vec2 uvSize{1, -1};
  int width = 0;
  int height = 0;
  Remake remake;
};

template <class Upload>
void Texture::HandTo(bool hasCopy, Upload upload) {
  if (!hasCopy && isHanded && whole.Pixels().empty()) {
    patches.clear();
    RemakeAll();
  }
  if (!hasCopy && !whole.Pixels().empty()) {
    changes = {PixelRect{0, 0, width, height}};
  }
  isHanded = true;
  for (const PixelRect& change : changes) {
    upload(change, &whole.At(change.x, change.y), width);
  }
  for (const Patch& patch : patches) {
    upload(PixelRect{patch.x, patch.y, patch.pixels.Width(), patch.pixels.Height()},
           patch.pixels.Pixels().data(), patch.pixels.Width());
  }
  changes.clear();
  patches.clear();
  if (!KeepsPixels()) {
    whole = {};
  }
}

}  // namespace Engine
