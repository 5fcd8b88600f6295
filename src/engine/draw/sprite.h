// A picture that images show. One pixel is one canvas unit.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "engine/geometry.h"
#include "engine/kit/ref.h"

namespace Engine {

class Picture;

class Sprite {
 public:
  // From the bytes of a PNG or JPEG file; empty when they are neither. The pixels reach the
  // renderer only when the sprite is first drawn.
  static Ref<Sprite> Decode(std::string_view bytes);

  Vec2 Size() const { return size; }

  // The pixels to draw at `scale` times the sprite's size: a reduced copy where filtering alone
  // would skip some. A damaged file gives a transparent picture.
  const Picture& PictureFor(float scale);
  // Gives back the decoded pixels; the next draw decodes them again.
  void ForgetPictures() { pictures = {}; }
  // Whether the pixels of some size are decoded.
  bool IsDecoded() const {
    return std::ranges::any_of(pictures, [](const Ref<Picture>& picture) { return !!picture; });
  }

 private:
  std::string file;
  Vec2 size;
  // Each is half as large as the one before.
  std::array<Ref<Picture>, 4> pictures;
};

}  // namespace Engine
