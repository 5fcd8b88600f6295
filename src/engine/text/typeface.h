// The font file: the plain shapes and advances of characters at a size in pixels.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace Engine {

// How much of each pixel a shape covers, from 0 to 1, row by row from the top.
struct Coverage {
  // Nothing outside is covered.
  float At(int x, int y) const {
    return x >= 0 && x < width && y >= 0 && y < height ? values[y * width + x] : 0;
  }

  // The top left corner, from the pen on the baseline; y is up.
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<float> values;
};

class Typeface {
 public:
  // Throws when the file is no font.
  explicit Typeface(const std::filesystem::path& file);
  ~Typeface();

  int Advance(char32_t code, int size);
  Coverage Shape(char32_t code, int size);

  // Lets go of the parts of the file that the shapes so far read; the next shape reads them again.
  void LetPagesGo();

 private:
  struct Face;

  std::unique_ptr<Face> face;
};

}  // namespace Engine
