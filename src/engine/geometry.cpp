/*
 * Reads colours from text, and inverts or bounds transforms. Text after a # is taken as hex
 * digits, other text is looked up by name, and what fits neither gives no colour. An inverse is
 * likewise none where the determinant cannot be divided by.
 */
#include "engine/geometry.h"

#include <array>
#include <cctype>
#include <charconv>
#include <utility>

namespace Engine {
namespace {

// Names stay in lower case here, as Parse lowers only the text it is given.
constexpr std::pair<std::string_view, uint32_t> kNamedColors[] = {
    {"black", 0x000000},  {"blue", 0x0000FF},   {"brown", 0xA52A2A}, {"cyan", 0x00FFFF},
    {"green", 0x008000},  {"grey", 0x808080},   {"lime", 0x00FF00},  {"magenta", 0xFF00FF},
    {"orange", 0xFFA500}, {"purple", 0x800080}, {"red", 0xFF0000},   {"silver", 0xC0C0C0},
    {"white", 0xFFFFFF},  {"yellow", 0xFFFF00},
};

std::optional<Color> ParseHex(std::string_view digits) {
  // "F80" is 3 channels of one digit and "FF8800" 3 of two; 5 digits leave a remainder and fail.
  const size_t width = digits.size() <= 4 ? 1 : 2;
  const size_t count = digits.size() / width;
  if (digits.size() % width != 0 || count < 3 || count > 4) {
    return std::nullopt;
  }
  std::array<float, 4> channels{1, 1, 1, 1};
  for (size_t i = 0; i < count; ++i) {
    const char* first = digits.data() + i * width;
    unsigned value = 0;
    // Parsing stops at the first non-hex character, so "1G" ends one short and is refused.
    if (std::from_chars(first, first + width, value, 16).ptr != first + width) {
      return std::nullopt;
    }
    channels[i] = static_cast<float>(value) / (width == 1 ? 15.0f : 255.0f);
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
  if (text.starts_with('#')) {
    return ParseHex(text.substr(1));
  }
  for (const auto& [name, hex] : kNamedColors) {
    if (std::ranges::equal(name, text, {}, {}, [](unsigned char c) { return std::tolower(c); })) {
      return Rgb(hex);
    }
  }
  return std::nullopt;
}

std::optional<Affine> Affine::Inverse() const {
  const float determinant = xAxis.x * yAxis.y - yAxis.x * xAxis.y;
  if (!std::isnormal(determinant)) {
    return std::nullopt;
  }
  Affine inverse{Vec2{yAxis.y, -xAxis.y} / determinant, Vec2{-yAxis.x, xAxis.x} / determinant};
  // Uses the inverted axes alone: with scale 2 and origin (10, 0) this gives (-5, 0).
  inverse.origin = -inverse.ApplyToDirection(origin);
  return inverse;
}

Rect Affine::BoundsOf(const Rect& rect) const {
  const Vec2 half = rect.Size() / 2;
  // Absolute values give the farthest corner whatever the rotation: 4 x 2 turned by 90 degrees has
  // reach (1, 2).
  const Vec2 reach{std::abs(xAxis.x * half.x) + std::abs(yAxis.x * half.y),
                   std::abs(xAxis.y * half.x) + std::abs(yAxis.y * half.y)};
  const Vec2 center = Apply(rect.Center());
  return {center - reach, center + reach};
}

}  // namespace Engine
