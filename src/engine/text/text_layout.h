// A text set in lines: where each glyph and sprite stands.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/draw/sprite.h"
#include "engine/text/font.h"
#include "engine/text/text_style.h"

namespace Engine {

struct PlacedLetter {
  GlyphKey key;
  std::optional<Color> color;
  Ref<Sprite> sprite;
  // On the baseline.
  Vec2 pen;
  // As wide as its advance, and as high as its size or, for a sprite, its line.
  Rect box;
};

// Pens are at whole pixels from the point that the text is aligned to.
struct TextLayout {
  std::vector<PlacedLetter> letters;
  Rect bounds;
};

// Neither wraps nor shrinks along an axis on which `room` is not positive.
TextLayout LayOutText(std::string_view text, const TextStyle& style,
                      std::span<const Ref<Sprite>> sprites, Vec2 room);

}  // namespace Engine
