// How a text is set: its size, weight, alignment, fitting and outline.
#pragma once

#include <optional>

#include "engine/geometry.h"

namespace Engine {

enum class Overflow {
  // Lines end only at line feeds and may leave the rectangle.
  Spill,
  // Lines break at the rectangle's width.
  Wrap,
  // Lines end only at line feeds, and the text gets smaller until it fits.
  Shrink,
};

struct Gradient {
  Color topLeft;
  Color topRight;
  Color bottomLeft;
  Color bottomRight;

  bool operator==(const Gradient&) const = default;
};

struct TextStyle {
  float size = 26;
  bool bold = false;
  // From (0, 0) for bottom left to (1, 1) for top right.
  Vec2 alignment{0.5f, 0.5f};
  Overflow overflow = Overflow::Shrink;
  float lineSpacing = 1;
  float outlineWidth = 0;
  Color outlineColor = kBlack;
  // Tints each glyph.
  std::optional<Gradient> gradient;
  // Off for what players type.
  bool readsTags = true;

  bool operator==(const TextStyle&) const = default;
};

}  // namespace Engine
