// A picture that images show. One pixel is one canvas unit.
#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/geometry.h"
#include "engine/kit/ref.h"

namespace Engine {

class Picture;

class Sprite {
 public:
  Sprite() = default;
  // Its pictures remake themselves from its file.
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;

  // From the bytes of a PNG or JPEG file; empty when they are neither. The pixels reach the
  // renderer only when the sprite is first drawn. The name says where it came from.
  static Ref<Sprite> Decode(std::string_view bytes, std::string name = {});

  Vec2 Size() const { return size; }
  const std::string& Name() const { return name; }

  // The pixels to draw at `scale` times the sprite's size: a reduced copy where filtering alone
  // would skip some. A damaged file gives a transparent picture. Pixels that are not decoded yet
  // are decoded now, unless a Batch is noting them.
  const Picture& PictureFor(float scale);
  // Gives back the decoded pixels; the next draw decodes them again.
  void ForgetPictures() { pictures = {}; }
  // Whether the pixels of some size are decoded.
  bool IsDecoded() const {
    return std::ranges::any_of(pictures, [](const Ref<Picture>& picture) { return !!picture; });
  }

  // While one lives on its thread, a sprite whose pixels are missing when they are asked for is
  // given a blank picture, and its pixels are decoded on other threads meanwhile; Decode waits for
  // them. A frame that shows several new pictures so waits for the slowest of them rather than for
  // their sum, and the drawing goes on while they are decoded. The sprites must outlive it.
  class Batch {
   public:
    Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    // Waits for what it has begun.
    ~Batch();

    // Stops noting, and waits for what was noted. False when nothing was missing.
    bool Decode();

   private:
    friend class Sprite;
    struct Work;

    void Note(Sprite& sprite, size_t level);
    void StopNoting();

    std::unique_ptr<Work> work;
    Batch* outer;
  };

 private:
  std::string file;
  std::string name;
  Vec2 size;
  // Each is half as large as the one before.
  std::array<Ref<Picture>, 4> pictures;
};

}  // namespace Engine
