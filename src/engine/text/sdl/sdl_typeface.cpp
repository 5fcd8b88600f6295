#include <SDL_ttf.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "engine/draw/sdl/sdl_support.h"
#include "engine/storage/mapped_file.h"
#include "engine/text/typeface.h"

namespace Engine {
namespace {

constexpr int kFirstSize = 16;

// The part of a rendered line that has ink. Each of its bytes is a coverage.
Coverage InkOf(const SDL_Surface& line) {
  const auto at = [&](int x, int y) {
    return static_cast<const uint8_t*>(line.pixels)[y * line.pitch + x];
  };
  SDL_Point min{line.w, line.h};
  SDL_Point max{-1, -1};
  for (int y = 0; y < line.h; ++y) {
    for (int x = 0; x < line.w; ++x) {
      if (at(x, y) > 0) {
        min = {std::min(min.x, x), std::min(min.y, y)};
        max = {std::max(max.x, x), y};
      }
    }
  }
  if (max.x < 0) {
    return {};
  }
  Coverage ink{min.x, -min.y, max.x - min.x + 1, max.y - min.y + 1};
  for (int y = min.y; y <= max.y; ++y) {
    for (int x = min.x; x <= max.x; ++x) {
      ink.values.push_back(static_cast<float>(at(x, y)) / 255);
    }
  }
  return ink;
}

}  // namespace

// The file is mapped, so that only the parts that glyphs need are read, and then from memory. SDL's
// font forgets its glyphs when its size changes; a font for each size would keep them, but would
// hold them all for good.
struct Typeface::Face {
  explicit Face(const std::filesystem::path& file) : file(file) { TTF_Init(); }
  Face(const Face&) = delete;

  ~Face() {
    TTF_CloseFont(font);
    TTF_Quit();
  }

  TTF_Font* AtSize(int wanted) {
    if (wanted != size) {
      size = wanted;
      TTF_SetFontSize(font, size);
    }
    return font;
  }

  MappedFile file;
  TTF_Font* font = nullptr;
  int size = kFirstSize;
};

Typeface::Typeface(const std::filesystem::path& file) : face(std::make_unique<Face>(file)) {
  const std::string_view bytes = face->file.Bytes();
  if (!bytes.empty() && bytes.size() <= static_cast<size_t>(std::numeric_limits<int>::max())) {
    face->font = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1,
                                kFirstSize);
  }
  if (!face->font) {
    Sdl::Fail("open the font " + file.string());
  }
  TTF_SetFontHinting(face->font, TTF_HINTING_LIGHT);
}

Typeface::~Typeface() = default;

int Typeface::Advance(char32_t code, int size) {
  int advance = 0;
  TTF_GlyphMetrics32(face->AtSize(size), code, nullptr, nullptr, nullptr, nullptr, &advance);
  return advance;
}

Coverage Typeface::Shape(char32_t code, int size) {
  TTF_Font* const font = face->AtSize(size);
  const Sdl::Owned<SDL_Surface> line(
      TTF_RenderGlyph32_Shaded(font, code, {255, 255, 255, 255}, {0, 0, 0, 255}));
  if (!line) {
    return {};
  }
  // The line starts at the pen and the ascent, unless the glyph reaches beyond them.
  int left = 0;
  int top = 0;
  TTF_GlyphMetrics32(font, code, &left, nullptr, nullptr, &top, nullptr);
  Coverage shape = InkOf(*line);
  shape.left += std::min(left, 0);
  shape.top += std::max(top, TTF_FontAscent(font));
  return shape;
}

void Typeface::LetPagesGo() {
  face->file.LetPagesGo();
}

}  // namespace Engine
