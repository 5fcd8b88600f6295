#include "engine/text/text_layout.h"

#include <limits>

#include "engine/text/line_breaks.h"
#include "engine/text/markup.h"

namespace Engine {
namespace {

// In parts of the size. The font's own ascent and descent would set a line too low: both Chinese
// characters and digits have their middle at this height above the baseline.
constexpr float kMiddle = 0.36f;
constexpr float kLineHeight = 1.2f;

constexpr float kSmallestShrunkSize = 8;
constexpr float kUnlimited = std::numeric_limits<float>::infinity();
// A rectangle that was sized to its text may come back a rounding error smaller.
constexpr float kSlack = 0.01f;

int PixelSize(float size) {
  return size > 1 ? static_cast<int>(std::min<float>(size + 0.5f, Font::kLargestSize)) : 1;
}

float LineHeight(int size) {
  return std::round(static_cast<float>(size) * kLineHeight);
}

class Typesetter {
 public:
  Typesetter(std::string_view text, const TextStyle& style, std::span<const Ref<Sprite>> sprites)
      : style(style), sprites(sprites) {
    const Letter plain{.size = style.size, .bold = style.bold};
    letters = style.readsTags ? ReadMarkup(text, plain, sprites.size()) : PlainLetters(text, plain);
    std::erase_if(letters, [](const Letter& letter) {
      return letter.code < U' ' && letter.code != U'\n' && letter.code != U'\t';
    });
    for (const Letter& letter : letters) {
      codes.push_back(letter.code == U'\t' ? U' ' : letter.code);
    }
  }

  // Breaks the text into lines at `newScale` times its size, and returns the room that they take.
  Vec2 Measure(float newScale, float width) {
    scale = newScale;
    advances.clear();
    for (size_t i = 0; i < letters.size(); ++i) {
      advances.push_back(AdvanceOf(i));
    }
    lines.clear();
    Vec2 extent;
    float gap = 0;
    for (const LineRange& range : BreakLines(codes, advances, width)) {
      Line& line = lines.emplace_back(MeasureLine(range));
      const float height = LineHeight(line.size);
      line.top = extent.y + gap;
      extent = {std::max(extent.x, line.width), line.top + height};
      gap = height * (style.lineSpacing - 1);
    }
    return extent;
  }

  // Measures again, a pixel smaller at a time, until the text fits.
  Vec2 ShrinkToFit(Vec2 extent, Vec2 room) {
    for (float size = static_cast<float>(PixelSize(style.size));
         size > kSmallestShrunkSize && !Fits(extent, size, room);) {
      extent = Measure(--size / style.size, kUnlimited);
    }
    return extent;
  }

  TextLayout Place(Vec2 extent) const {
    const Vec2 min = -extent * style.alignment;
    TextLayout layout{.bounds = {min, min + extent}};
    for (const Line& line : lines) {
      const float middle = min.y + extent.y - line.top - LineHeight(line.size) / 2;
      Vec2 pen{std::round(-line.width * style.alignment.x),
               std::round(middle - kMiddle * static_cast<float>(line.size))};
      for (size_t i = line.range.begin; i < line.range.end; ++i) {
        layout.letters.push_back(PlaceLetter(i, pen));
        pen.x += advances[i];
      }
    }
    return layout;
  }

 private:
  struct Line {
    LineRange range;
    float width = 0;
    // Of its largest letter.
    int size = 0;
    // Down from the top of the text.
    float top = 0;
  };

  // The blank above the first line and below the last may stick out.
  static bool Fits(Vec2 extent, float size, Vec2 room) {
    return extent.x <= room.x && extent.y - (LineHeight(PixelSize(size)) - size) <= room.y;
  }

  GlyphKey KeyOf(size_t i) const {
    return {codes[i], PixelSize(letters[i].size * scale), letters[i].bold};
  }

  Ref<Sprite> SpriteOf(size_t i) const {
    return letters[i].sprite ? sprites[*letters[i].sprite] : nullptr;
  }

  float AdvanceOf(size_t i) const {
    if (const Ref<Sprite> sprite = SpriteOf(i)) {
      return std::round(LineHeight(KeyOf(i).size) * sprite->Size().x / sprite->Size().y);
    }
    return codes[i] == U'\n' ? 0 : Font::Get().Advance(KeyOf(i));
  }

  Line MeasureLine(LineRange range) const {
    Line line{.range = range, .size = range.begin == range.end ? PixelSize(style.size * scale) : 0};
    for (size_t i = range.begin; i < range.end; ++i) {
      line.width += advances[i];
      line.size = std::max(line.size, KeyOf(i).size);
    }
    return line;
  }

  PlacedLetter PlaceLetter(size_t i, Vec2 pen) const {
    PlacedLetter placed{KeyOf(i), letters[i].color, SpriteOf(i), pen};
    const auto size = static_cast<float>(placed.key.size);
    const float height = placed.sprite ? LineHeight(placed.key.size) : size;
    const Vec2 min = pen + Vec2{0, std::round(size * kMiddle - height / 2)};
    placed.box = {min, min + Vec2{advances[i], height}};
    return placed;
  }

  const TextStyle& style;
  std::span<const Ref<Sprite>> sprites;
  std::vector<Letter> letters;
  std::u32string codes;
  float scale = 1;
  std::vector<float> advances;
  std::vector<Line> lines;
};

}  // namespace

TextLayout LayOutText(std::string_view text, const TextStyle& style,
                      std::span<const Ref<Sprite>> sprites, Vec2 room) {
  const Vec2 limit{room.x > 0 ? room.x + kSlack : kUnlimited,
                   room.y > 0 ? room.y + kSlack : kUnlimited};
  Typesetter typesetter(text, style, sprites);
  Vec2 extent = typesetter.Measure(1, style.overflow == Overflow::Wrap ? limit.x : kUnlimited);
  if (style.overflow == Overflow::Shrink) {
    extent = typesetter.ShrinkToFit(extent, limit);
  }
  return typesetter.Place(extent);
}

}  // namespace Engine
