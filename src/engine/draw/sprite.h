// A picture that images show. One pixel is one canvas unit.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/geometry.h"
#include "engine/kit/ref.h"

namespace Engine {

class Bitmap;
class Picture;

// Gives a picture file's bytes once more. It may be called on any thread, and throws where they
// cannot be read.
using ReadAgain = std::function<std::string()>;

class Sprite : public std::enable_shared_from_this<Sprite> {
 public:
  Sprite() = default;
  // Its pictures remake themselves from its file.
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;

  // From the bytes of a PNG or JPEG file; empty when they are neither. The pixels reach the
  // renderer only when the sprite is first drawn. The name says where it came from. Given
  // `readAgain`, the sprite keeps none of the bytes and reads them again whenever it decodes.
  static Ref<Sprite> Decode(std::string_view bytes, std::string name = {},
                            ReadAgain readAgain = {});

  Vec2 Size() const { return size; }
  const std::string& Name() const { return name; }

  // The pixels to draw at `scale` times the sprite's size: a reduced copy where filtering alone
  // would skip some. A damaged file gives a transparent picture. Pixels that are not decoded yet
  // are decoded now, unless a Batch is noting them.
  const Picture& PictureFor(float scale);
  // Gives back the decoded pixels; the next draw decodes them again.
  void ForgetPictures() { pictures = {}; }
  // Gives back the pixels of every sprite that has not been drawn for a minute, or since it was
  // let go, so that what the screen no longer shows does not hold memory, unless they are to be
  // kept. Does nothing more often than every few seconds, unless something was let go.
  static void ForgetIdlePictures();
  // How many sweeps have given pixels back, so that memory freed by them can be handed on.
  static uint64_t SweepsThatGaveBack();
  // For the pictures of a window that has closed: unless a frame after this one draws the sprite
  // again, its pixels go at a sweep about a second later rather than after a minute.
  void LetGo();
  // The same for every sprite, as the screen changes: what the next one does not draw goes.
  static void LetGoOfAll();
  // For pixels decoded ahead, for a window that is yet to open.
  void SetKept(bool kept) { isKept = kept; }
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
  // Keeps its decoded pixels in the list of those that may be forgotten.
  void SetPicture(size_t level, Ref<Picture> picture);
  // Halved `level` times; none when the file is damaged or can no longer be read. Safe on any
  // thread.
  std::optional<Bitmap> DecodeLevel(size_t level) const;
  Ref<Picture> PictureOf(std::optional<Bitmap> bitmap, size_t level);
  bool IsIdle(double now);

  // Empty where it is read again.
  std::string file;
  ReadAgain readAgain;
  std::string name;
  Vec2 size;
  // When a picture of it was last asked for, in seconds of game time.
  double lastUsed = 0;
  // When it was let go, in seconds of game time; none once a later frame has drawn it.
  std::optional<double> letGoAt;
  bool isKept = false;
  // Each is half as large as the one before.
  std::array<Ref<Picture>, 4> pictures;
};

}  // namespace Engine
