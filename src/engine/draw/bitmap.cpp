/*
 * Allocates and fills pixel memory, and shrinks a bitmap by averaging blocks of two by two.
 */
#include "engine/draw/bitmap.h"

#include <algorithm>

namespace Engine {

Bitmap::Bitmap(int width, int height, Pixel fill) : width(width), height(height) {
  const auto count = static_cast<size_t>(width) * height;
  // Sized without a value, the vector leaves the allocator's zeroed memory untouched; assign would
  // write every pixel.
  if (fill == Pixel{}) {
    pixels = decltype(pixels)(count);
  } else {
    pixels.assign(count, fill);
  }
}

Bitmap Bitmap::Halved() const {
  Bitmap half((width + 1) / 2, (height + 1) / 2);
  for (int y = 0; y < half.height; ++y) {
    // An odd last row or column counts twice: at width 5, the third pixel reads column 4 for both.
    const int below = std::min(2 * y + 1, height - 1);
    for (int x = 0; x < half.width; ++x) {
      const int right = std::min(2 * x + 1, width - 1);
      const auto mean = [&](uint8_t Pixel::* channel) {
        const int upper = At(2 * x, 2 * y).*channel + At(right, 2 * y).*channel;
        const int lower = At(2 * x, below).*channel + At(right, below).*channel;
        return static_cast<uint8_t>((upper + lower + 2) / 4);
      };
      half.At(x, y) = {mean(&Pixel::r), mean(&Pixel::g), mean(&Pixel::b), mean(&Pixel::a)};
    }
  }
  return half;
}

}  // namespace Engine
