#include "engine/widgets/text.h"

#include "engine/draw/painter.h"
#include "engine/text/text_layout.h"

namespace Engine {
namespace {

// The glyph of each letter; none for a sprite.
std::vector<Ref<Glyph>> GlyphsOf(const TextLayout& layout, float outline) {
  std::vector<Ref<Glyph>> glyphs;
  for (const PlacedLetter& letter : layout.letters) {
    GlyphKey key = letter.key;
    key.outline = outline;
    glyphs.push_back(letter.sprite ? nullptr : Font::Get().GlyphOf(key));
  }
  return glyphs;
}

// The gradient spans the letter's box, not its ink, so that a line shades evenly.
Color GradientAt(const Gradient& gradient, const Rect& box, Vec2 point) {
  const auto fraction = [](float offset, float length) {
    return std::clamp(offset / std::max(length, 1.0f), 0.0f, 1.0f);
  };
  const float across = fraction(point.x - box.min.x, box.Size().x);
  return Lerp(Lerp(gradient.bottomLeft, gradient.bottomRight, across),
              Lerp(gradient.topLeft, gradient.topRight, across),
              fraction(point.y - box.min.y, box.Size().y));
}

void DrawTinted(Painter& painter, const Picture& picture, const Rect& rect, const Rect& box,
                Color color, const std::optional<Gradient>& gradient) {
  if (!gradient) {
    painter.DrawRect(picture, rect, InkOf(color));
    return;
  }
  const auto corner = [&](Vec2 source) {
    const Vec2 point = rect.At(source);
    return Corner{point, source, InkOf(color * GradientAt(*gradient, box, point))};
  };
  painter.DrawQuad(picture, {corner({0, 0}), corner({1, 0}), corner({1, 1}), corner({0, 1})});
}

void DrawGlyph(Painter& painter, const PlacedLetter& letter, const Glyph& glyph, Color color,
               const std::optional<Gradient>& gradient) {
  const Rect rect{letter.pen + glyph.rect.min, letter.pen + glyph.rect.max};
  if (glyph.picture && painter.Shows(rect)) {
    DrawTinted(painter, *glyph.picture, rect, letter.box, color, gradient);
  }
}

// A sprite keeps its own colours, but fades and shades with the text.
void DrawSprite(Painter& painter, const PlacedLetter& letter, float alpha,
                const std::optional<Gradient>& gradient) {
  const float scale = letter.box.Size().y * painter.Magnification().y / letter.sprite->Size().y;
  DrawTinted(painter, letter.sprite->PictureFor(scale), letter.box, letter.box,
             kWhite.WithAlpha(alpha), gradient);
}

bool IsDark(Color color) {
  constexpr float kDimmestLightColor = 0.4f;
  return 0.299f * color.r + 0.587f * color.g + 0.114f * color.b < kDimmestLightColor;
}

// A letter that a tag has made dark would drown in a dark outline, so it gets a pale one.
Color OutlineOf(const PlacedLetter& letter, Color usual) {
  constexpr Color kPale = Color::Rgb(0xFFF4DC);
  return letter.color && IsDark(*letter.color) && IsDark(usual) ? kPale.WithAlpha(usual.a) : usual;
}

}  // namespace

// Clones share it until one of them changes.
struct Text::Setting {
  TextStyle style;
  std::vector<Ref<Sprite>> sprites;
  Vec2 room;
  TextLayout layout;
  // Made when the text is first seen.
  std::vector<Ref<Glyph>> glyphs;
  std::vector<Ref<Glyph>> outlines;
};

void Text::SetText(std::string_view value) {
  if (value != text) {
    text = value;
    drawn = nullptr;
    measured = nullptr;
  }
}

Vec2 Text::PreferredSize() const {
  const Vec2 room{style.overflow == Overflow::Wrap ? GetNode().Size().x : 0, 0};
  return SetIn(room, measured).layout.bounds.Size();
}

float Text::AdvanceOf(std::string_view characters) const {
  const TextStyle plain{.size = style.size, .bold = style.bold, .readsTags = false};
  float sum = 0;
  for (const PlacedLetter& letter : LayOutText(characters, plain, {}, {}).letters) {
    sum += letter.box.Size().x;
  }
  return sum;
}

Text::Setting& Text::SetIn(Vec2 room, Ref<Setting>& kept) const {
  if (!kept || kept->room != room || kept->style != style || kept->sprites != sprites) {
    kept = MakeRef<Setting>(Setting{style, sprites, room, LayOutText(text, style, sprites, room)});
  }
  return *kept;
}

void Text::Draw(Painter& painter, const PlacedGraphic& placed) {
  Setting& setting = SetIn(placed.rect.Size(), drawn);
  const auto& [letters, bounds] = setting.layout;
  const Vec2 overhang = Vec2{1, 1} * (style.outlineWidth + style.size / 2);
  painter.SnapOriginTo(placed.rect.At(style.alignment));
  if (!painter.Shows({bounds.min - overhang, bounds.max + overhang})) {
    return;
  }
  if (setting.glyphs.empty()) {
    setting.glyphs = GlyphsOf(setting.layout, 0);
    if (style.outlineWidth > 0) {
      setting.outlines = GlyphsOf(setting.layout, style.outlineWidth);
    }
  }

  const float alpha = color.a * placed.opacity;
  const auto colorOf = [&](const PlacedLetter& letter) {
    return letter.color.value_or(color.WithAlpha(1)) * kWhite.WithAlpha(alpha);
  };
  // All outlines go first, or each would cut into the letter before it.
  for (size_t i = 0; i < setting.outlines.size(); ++i) {
    if (setting.outlines[i]) {
      const Color fade = kWhite.WithAlpha(colorOf(letters[i]).a);
      DrawGlyph(painter, letters[i], *setting.outlines[i],
                OutlineOf(letters[i], style.outlineColor) * fade, {});
    }
  }
  for (size_t i = 0; i < letters.size(); ++i) {
    if (setting.glyphs[i]) {
      DrawGlyph(painter, letters[i], *setting.glyphs[i], colorOf(letters[i]), style.gradient);
    } else {
      DrawSprite(painter, letters[i], alpha, style.gradient);
    }
  }
}

}  // namespace Engine
