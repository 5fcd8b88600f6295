// PNG and JPEG files, as bytes in memory.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/draw/bitmap.h"

namespace Engine::ImageFile {

struct Dimensions {
  int width = 0;
  int height = 0;
};

// From the header alone. None for another kind of file, and for a picture too large for a texture.
std::optional<Dimensions> Measure(std::string_view bytes);

// None also when the file is damaged.
std::optional<Bitmap> Decode(std::string_view bytes);

std::string EncodePng(const Bitmap& bitmap);

}  // namespace Engine::ImageFile
