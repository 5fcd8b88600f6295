// Pixels in memory, row by row from the top.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

// The colour is already multiplied by the alpha. That keeps dark fringes out of filtered edges, and
// lets a colour with no alpha add its light without a change of blend mode.
struct Pixel {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 0;

  bool operator==(const Pixel&) const = default;
};

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool operator==(const PixelRect&) const = default;
};

class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height, Pixel fill = {});

  int Width() const { return width; }
  int Height() const { return height; }

  Pixel& At(int x, int y) { return pixels[y * width + x]; }
  const Pixel& At(int x, int y) const { return pixels[y * width + x]; }
  std::span<Pixel> Pixels() { return pixels; }
  std::span<const Pixel> Pixels() const { return pixels; }

  // Half as wide and high, rounded up; each pixel is the mean of four.
  Bitmap Halved() const;

 private:
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;
};

}  // namespace Engine
