#include "engine/draw/sprite.h"

#include "engine/console.h"
#include "engine/draw/image_file.h"
#include "engine/draw/picture.h"

namespace Engine {
namespace {

Bitmap DecodeHalved(std::string_view file, size_t times) {
  std::optional<Bitmap> bitmap = ImageFile::Decode(file);
  if (!bitmap) {
    Console::Warning("A picture is damaged and is not shown");
    return {1, 1};
  }
  for (; times > 0; --times) {
    bitmap = bitmap->Halved();
  }
  return std::move(*bitmap);
}

}  // namespace

Ref<Sprite> Sprite::Decode(std::string_view bytes) {
  const auto dimensions = ImageFile::Measure(bytes);
  if (!dimensions) {
    return nullptr;
  }
  const Ref<Sprite> sprite = MakeRef<Sprite>();
  sprite->file = bytes;
  sprite->size = {static_cast<float>(dimensions->width), static_cast<float>(dimensions->height)};
  return sprite;
}

const Picture& Sprite::PictureFor(float scale) {
  size_t level = 0;
  for (; scale < 0.5f && level + 1 < pictures.size(); scale *= 2) {
    ++level;
  }
  if (!pictures[level]) {
    pictures[level] = MakeRef<Picture>(DecodeHalved(file, level));
  }
  return *pictures[level];
}

}  // namespace Engine
