#include "engine/text/font.h"

#include <utility>

#include "engine/kit/global.h"

namespace Engine {
namespace {

constexpr size_t kNewGlyphsBetweenDrops = 2000;
constexpr float kWidestOutline = 16;

// The font has one weight, so bold is made from it. Dense Chinese characters have many level
// strokes and little room between them, which is why these grow less.
Vec2 BoldGrowth(int size) {
  return Vec2{0.038f, 0.02f} * static_cast<float>(size);
}

int Ceiling(float value) {
  return static_cast<int>(std::ceil(value));
}

// Nothing, over the place of `shape` and a margin around it.
Coverage Blank(const Coverage& shape, int margin) {
  Coverage blank{shape.left - margin, shape.top + margin, shape.width + 2 * margin,
                 shape.height + 2 * margin};
  blank.values.resize(static_cast<size_t>(blank.width) * blank.height);
  return blank;
}

// `shape` within a clear margin.
Coverage Padded(const Coverage& shape, int margin) {
  Coverage padded = Blank(shape, margin);
  for (int y = 0; y < shape.height; ++y) {
    const float* from = &shape.values[static_cast<size_t>(y) * shape.width];
    std::transform(from, from + shape.width,
                   &padded.values[static_cast<size_t>(y + margin) * padded.width + margin],
                   [](float value) { return std::min(value, 1.0f); });
  }
  return padded;
}

// Drags the shape along one axis, which leaves the edge where it starts as crisp as it was.
Coverage Smeared(const Coverage& shape, float distance, int stepX, int stepY) {
  const int reach = Ceiling(distance);
  if (reach <= 0) {
    return shape;
  }
  // With a margin wide enough for every step behind every pixel of the result.
  const Coverage padded = Padded(shape, 2 * reach);
  const int paddedWidth = padded.width;
  const int step = stepY * paddedWidth + stepX;
  const float nearShare = static_cast<float>(reach) - distance;
  Coverage grown = Blank(shape, reach);
  for (int y = 0; y < grown.height; ++y) {
    const float* from = &padded.values[static_cast<size_t>(y + reach) * paddedWidth + reach];
    float* to = &grown.values[static_cast<size_t>(y) * grown.width];
    for (int x = 0; x < grown.width; ++x) {
      const float* at = from + x;
      float most = Lerp(at[-reach * step], at[-(reach - 1) * step], nearShare);
      for (int steps = 0; steps < reach; ++steps) {
        most = std::max(most, at[-steps * step]);
      }
      to[x] = std::min(most, 1.0f);
    }
  }
  return grown;
}

Coverage Emboldened(const Coverage& shape, int size) {
  const Vec2 growth = BoldGrowth(size);
  return Smeared(Smeared(shape, growth.x, 1, 0), growth.y, 0, -1);
}

// Everything within `width` of the shape. A pixel's coverage tells how far into it the edge lies,
// which keeps the outline smooth.
Coverage Outlined(const Coverage& shape, float width) {
  const int reach = Ceiling(width);
  Coverage outline = Blank(shape, reach);
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      const float spare = width - std::hypot(static_cast<float>(dx), static_cast<float>(dy));
      for (int y = 0; y < shape.height && spare > -1; ++y) {
        const float* from = &shape.values[y * shape.width];
        float* to = &outline.values[(y + reach + dy) * outline.width + reach + dx];
        // Without a branch, so that the compiler can do several pixels at a time.
        for (int x = 0; x < shape.width; ++x) {
          const float reached = from[x] > 0 ? std::min(from[x] + spare, 1.0f) : 0.0f;
          to[x] = std::max(to[x], reached);
        }
      }
    }
  }
  return outline;
}

// None for a blank. A clear margin lets the edge fade out when the text is scaled or rotated.
std::optional<Coverage> ShapeOf(Typeface& face, const GlyphKey& key) {
  Coverage shape = face.Shape(key.code, key.size);
  if (shape.values.empty()) {
    return std::nullopt;
  }
  if (key.bold) {
    shape = Emboldened(shape, key.size);
  }
  if (key.outline > 0) {
    shape = Outlined(shape, std::min(key.outline, kWidestOutline));
  }
  return Padded(shape, 1);
}

Bitmap BitmapOf(const Coverage& shape) {
  Bitmap bitmap(shape.width, shape.height);
  std::ranges::transform(shape.values, bitmap.Pixels().begin(), [](float value) {
    const auto level = static_cast<uint8_t>(value * 255 + 0.5f);
    return Pixel{level, level, level, level};
  });
  return bitmap;
}

Rect RectOf(const Coverage& shape) {
  return {{static_cast<float>(shape.left), static_cast<float>(shape.top - shape.height)},
          {static_cast<float>(shape.left + shape.width), static_cast<float>(shape.top)}};
}

}  // namespace

Font& Font::Get() {
  return Global<Font>();
}

void Font::SetFile(std::filesystem::path path) {
  file = std::move(path);
  typeface.reset();
  advances.clear();
  glyphs.clear();
}

float Font::Advance(const GlyphKey& key) {
  const std::pair plain(key.code, key.size);
  auto known = advances.find(plain);
  if (known == advances.end()) {
    known = advances.emplace(plain, Face().Advance(key.code, key.size)).first;
  }
  return static_cast<float>(known->second) + (key.bold ? std::round(BoldGrowth(key.size).x) : 0);
}

Ref<Glyph> Font::GlyphOf(const GlyphKey& key) {
  if (const auto known = glyphs.find(key); known != glyphs.end()) {
    return known->second;
  }
  DropUnusedGlyphs();
  const Ref<Glyph> glyph = MakeRef<Glyph>();
  if (const std::optional<Coverage> shape = ShapeOf(Face(), key)) {
    glyph->rect = RectOf(*shape);
    glyph->picture.emplace(BitmapOf(*shape), [key] {
      const std::optional<Coverage> again = ShapeOf(Font::Get().Face(), key);
      return again ? BitmapOf(*again) : Bitmap();
    });
  }
  return glyphs[key] = glyph;
}

void Font::LetPagesGo() {
  if (typeface && std::exchange(isFaceReadSinceLetGo, false)) {
    typeface->LetPagesGo();
  }
}

Typeface& Font::Face() {
  if (!typeface) {
    typeface.emplace(file.empty() ? TAVREL_FONT : file);
  }
  isFaceReadSinceLetGo = true;
  return *typeface;
}

void Font::DropUnusedGlyphs() {
  if (glyphs.size() >= glyphsAfterLastDrop + kNewGlyphsBetweenDrops) {
    std::erase_if(glyphs, [](const auto& entry) { return entry.second.IsSoleOwner(); });
    glyphsAfterLastDrop = glyphs.size();
  }
}

}  // namespace Engine
