/*
 * Lays out and paints a message box, and follows the pointer over its one button. The constructor
 * does the heavy work once: it sets the texts, derives the box's height from theirs, and computes
 * the panel and both looks of the button pixel by pixel from distances to their edges. `Draw` then
 * only rebuilds the list of quads, back to front, choosing the button's look from the state that
 * `Press`, `Move` and `Release` keep. Layouts have y running up and the window has it running
 * down, so `DrawText` turns each letter's rectangle over.
 */
#include "engine/window/error_box.h"

#include <numbers>

#include "engine/draw/painter.h"

namespace Engine {
namespace {

constexpr float kWidth = 640;
// The deep navy behind the panel, where its glow spreads.
constexpr float kMargin = 10;
// Between the panel's edge and what stands in it, on all four sides.
constexpr float kPadding = 30;
constexpr float kCornerRadius = 16;
constexpr float kTitleSize = 30;
constexpr float kGapBelowTitle = 14;
constexpr float kDividerHeight = 2;
constexpr float kGapBelowDivider = 20;
constexpr float kBodySize = 24;
constexpr float kSmallestBodySize = 12;
constexpr float kGapAboveButton = 28;
constexpr Vec2 kButtonSize{200, 64};
constexpr float kButtonRadius = 16;
constexpr float kLabelSize = 28;
// How far the label sinks while the button is held down.
constexpr float kPressedDepth = 2;

constexpr Color kDeepSpace = Color::Rgb(0x0B1030);
constexpr Color kPanelTop = Color::Rgb(0x1B2A6B);
constexpr Color kPanelBottom = Color::Rgb(0x0F1846);
constexpr Color kLitEdge = Color::Rgb(0x7FE4FF);
constexpr Color kCyan = Color::Rgb(0x4FD8FF);
constexpr Color kGold = Color::Rgb(0xFFC845);
constexpr Color kGoldTop = Color::Rgb(0xFFE58C);
constexpr Color kGoldBottom = Color::Rgb(0xE29A1C);
constexpr Color kGoldRim = Color::Rgb(0x9A6212);
constexpr Color kBodyColor = Color::Rgb(0xE6ECFF);
constexpr Color kLabelColor = Color::Rgb(0x402600);
// Darkens only the gold of the button; the rim is laid on afterwards in its own colour.
constexpr float kPressedShade = 0.86f;

// How far a point lies outside a rounded rectangle; negative inside.
float Outside(Vec2 point, const Rect& box, float radius) {
  // The rectangle shrunk by the radius on each side: the distance is measured to that, and the
  // radius taken off at the end rounds the corners. The centre of a 198 by 62 box with radius 16
  // has `beyond` (-83, -15), so the result is -15 - 16 = -31, half the height.
  const Vec2 inner = box.Size() / 2 - Vec2{radius, radius};
  const Vec2 beyond{std::abs(point.x - box.Center().x) - inner.x,
                    std::abs(point.y - box.Center().y) - inner.y};
  const Vec2 pastCorner{std::max(beyond.x, 0.0f), std::max(beyond.y, 0.0f)};
  return pastCorner.Length() + std::min(std::max(beyond.x, beyond.y), 0.0f) - radius;
}

// Of a pixel whose centre lies `outside` a shape's edge.
float Covered(float outside) {
  // The edge fades over one pixel: full at -0.5, half at 0, nothing from 0.5 on.
  return std::clamp(0.5f - outside, 0.0f, 1.0f);
}

// Of a pixel by a line `width` wide that runs `inset` inside a shape's edge.
float OnLine(float outside, float inset, float width) {
  // With an inset of 1.5 and a width of 2, the line is at full strength from 1 to 2 pixels inside
  // the edge and gone at 0 and 3.
  return std::clamp(width / 2 + 0.5f - std::abs(outside + inset), 0.0f, 1.0f);
}

// `paint` over what is premultiplied `below`; the result is premultiplied too.
Color Over(Color below, Color paint, float coverage) {
  // `paint` comes with its colour not yet multiplied by its alpha; that happens here, so a result
  // may be passed as `below` again but not as `paint`.
  const float alpha = paint.a * coverage;
  return {paint.r * alpha + below.r * (1 - alpha), paint.g * alpha + below.g * (1 - alpha),
          paint.b * alpha + below.b * (1 - alpha), alpha + below.a * (1 - alpha)};
}

Pixel ToPixel(Color premultiplied) {
  const auto channel = [](float value) {
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255 + 0.5f);
  };
  return {channel(premultiplied.r), channel(premultiplied.g), channel(premultiplied.b),
          channel(premultiplied.a)};
}

template <class Paint>
Bitmap Painted(Vec2 size, Paint paint) {
  // `size` must be whole, since the cast cuts off any fraction. `paint` is asked at the pixels'
  // centres, which `Covered` and `OnLine` count on.
  Bitmap bitmap(static_cast<int>(size.x), static_cast<int>(size.y));
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      bitmap.At(x, y) =
          ToPixel(paint(Vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}));
    }
  }
  return bitmap;
}

// Glassy navy with a lit edge, lit from above, and a line of light under the title.
Bitmap PanelOf(Vec2 size, float dividerTop) {
  const Rect panel{{kMargin, kMargin}, size - Vec2{kMargin, kMargin}};
  const float lineStart = kMargin + kPadding;
  const float lineLength = size.x - 2 * lineStart;
  return Painted(size, [=](Vec2 point) {
    const float outside = Outside(point, panel, kCornerRadius);
    const float down = (point.y - panel.min.y) / panel.Size().y;
    Color color = kDeepSpace;
    if (outside > 0) {
      // Reaches nothing `kMargin` outside the panel, which is the bitmap's border, so the glow is
      // not cut off there. Squared, it falls quickly: halfway out a quarter is left.
      const float glow = std::max(1 - outside / kMargin, 0.0f);
      color = Over(color, kCyan.WithAlpha(0.3f), glow * glow);
    }
    color = Over(color, Lerp(kPanelTop, kPanelBottom, down), Covered(outside));
    if (outside < 0) {
      constexpr float kInnerGlow = 14;
      const float glow = std::max(1 + outside / kInnerGlow, 0.0f);
      color = Over(color, kCyan.WithAlpha(0.12f), glow * glow);
    }
    color = Over(color, kLitEdge.WithAlpha(Lerp(0.95f, 0.4f, down)), OnLine(outside, 1.5f, 2));
    const float along = (point.x - lineStart) / lineLength;
    // Two rows have their centres in this range, even where the title's height puts `dividerTop`
    // between pixels. The sine fades the line to nothing at both ends.
    if (point.y >= dividerTop && point.y < dividerTop + kDividerHeight && along > 0 && along < 1) {
      color = Over(color, kCyan.WithAlpha(0.7f * std::sin(std::numbers::pi_v<float> * along)), 1);
    }
    return color;
  });
}

// Gold, with a dark rim and, until it is pressed, a highlight along its upper edge.
Bitmap ButtonOf(bool isPressed) {
  // One pixel in from the bitmap's border, which leaves room for the soft edge.
  const Rect button{{1, 1}, kButtonSize - Vec2{1, 1}};
  const float shade = isPressed ? kPressedShade : 1;
  return Painted(kButtonSize, [=](Vec2 point) {
    const float outside = Outside(point, button, kButtonRadius);
    const float down = (point.y - button.min.y) / button.Size().y;
    const Color fill =
        down < 0.5f ? Lerp(kGoldTop, kGold, down * 2) : Lerp(kGold, kGoldBottom, down * 2 - 1);
    // Starts from transparent, so that the panel shows around the rounded corners.
    Color color = Over(kTransparent, fill * Color{shade, shade, shade}, Covered(outside));
    if (!isPressed) {
      const float light = std::max(1 - down * 2, 0.0f);
      color = Over(color, kWhite.WithAlpha(0.6f * light), OnLine(outside, 2.5f, 1.5f));
    }
    return Over(color, kGoldRim.WithAlpha(0.9f), OnLine(outside, 1, 1.5f));
  });
}

TextStyle StyleOf(float size, bool bold, Vec2 alignment) {
  return {.size = size,
          .bold = bold,
          .alignment = alignment,
          .overflow = Overflow::Wrap,
          // A path or a system's message may hold anything that looks like a tag.
          .readsTags = false};
}

float HeightOf(const TextLayout& layout) {
  return layout.bounds.Size().y;
}

}  // namespace

ErrorBox::ErrorBox(std::string_view title, std::string_view text, Vec2 largest) {
  const float width = std::min(kWidth, std::floor(largest.x));
  const float room = width - 2 * (kMargin + kPadding);
  const float centre = std::round(width / 2);
  const float top = kMargin + kPadding;
  const Setting heading =
      Set(title, StyleOf(kTitleSize, true, {0.5f, 1}), room, {centre, top}, kGold);
  const float dividerTop = top + HeightOf(heading.layout) + kGapBelowTitle;
  // `top` serves as the left edge too, the margin and padding being the same on each side.
  const Vec2 textTop{top, dividerTop + kDividerHeight + kGapBelowDivider};
  const float rest = kGapAboveButton + kButtonSize.y + kPadding + kMargin;
  Setting body;
  // Tries 24, 23 and so on down to 12 and keeps the first size that fits. Where none does, the
  // text stays at 12 and the box grows taller than `largest`.
  for (float bodySize = kBodySize; bodySize >= kSmallestBodySize; --bodySize) {
    body = Set(text, StyleOf(bodySize, false, {0, 1}), room, textTop, kBodyColor);
    if (textTop.y + HeightOf(body.layout) + rest <= largest.y) {
      break;
    }
  }
  const Vec2 buttonCorner{centre - kButtonSize.x / 2,
                          std::round(textTop.y + HeightOf(body.layout) + kGapAboveButton)};
  button = {buttonCorner, buttonCorner + kButtonSize};
  size = {width, button.max.y + kPadding + kMargin};
  texts = {heading, body};
  label = Set("确定", StyleOf(kLabelSize, true, {0.5f, 0.5f}), kButtonSize.x, button.Center(),
              kLabelColor);
  // Each picture gets its bitmap and a function that paints the same one again. The function holds
  // copies of the sizes and not `this`.
  panel.emplace(PanelOf(size, dividerTop),
                [size = size, dividerTop] { return PanelOf(size, dividerTop); });
  raised.emplace(ButtonOf(false), [] { return ButtonOf(false); });
  pressed.emplace(ButtonOf(true), [] { return ButtonOf(true); });
}

// The glyphs stand in the order of the layout's letters, since `DrawText` pairs the two by index.
ErrorBox::Setting ErrorBox::Set(std::string_view text, const TextStyle& style, float width,
                                Vec2 anchor, Color color) {
  Setting setting{LayOutText(text, style, {}, {width, 0}), anchor, color, {}};
  for (const PlacedLetter& letter : setting.layout.letters) {
    setting.glyphs.push_back(Font::Get().GlyphOf(letter.key));
  }
  return setting;
}

const DrawList& ErrorBox::Draw() {
  list = {};
  DrawPicture(*panel, {{0, 0}, size}, InkOf(kWhite));
  const bool isPressed = LooksPressed();
  DrawPicture(isPressed ? *pressed : *raised, button, InkOf(kWhite));
  for (const Setting& text : texts) {
    DrawText(text, {});
  }
  DrawText(label, {0, isPressed ? kPressedDepth : 0});
  return list;
}

// The layout's y runs up from its anchor; the window's runs down.
void ErrorBox::DrawText(const Setting& setting, Vec2 offset) {
  const Vec2 origin = setting.anchor + offset;
  const Pixel ink = InkOf(setting.color);
  for (size_t i = 0; i < setting.glyphs.size(); ++i) {
    // A glyph without a picture draws nothing. For the others the top comes from `rect.max.y`:
    // with the origin at 100 and a letter from -5 to 20, the quad runs from 80 down to 105.
    const Glyph& glyph = *setting.glyphs[i];
    if (glyph.picture) {
      const Vec2 pen = setting.layout.letters[i].pen;
      const Rect rect{pen + glyph.rect.min, pen + glyph.rect.max};
      DrawPicture(*glyph.picture,
                  {{origin.x + rect.min.x, origin.y - rect.max.y},
                   {origin.x + rect.max.x, origin.y - rect.min.y}},
                  ink);
    }
  }
}

// `place` in the window's pixels, its top at `min.y`.
void ErrorBox::DrawPicture(const Picture& picture, const Rect& place, Pixel ink) {
  Texture* const texture = &picture.GetTexture();
  // Neighbouring quads of one texture share a batch. A new batch notes where its quads begin, so
  // it must be added before the quad is.
  if (list.batches.empty() || list.batches.back().texture != texture) {
    const PixelRect whole{0, 0, static_cast<int>(size.x), static_cast<int>(size.y)};
    list.batches.push_back({texture, whole, list.quads.size()});
  }
  ++list.batches.back().quadCount;
  const auto corner = [&](float x, float y, Vec2 source) {
    return Vertex{{x, y}, ink, picture.UvAt(source)};
  };
  // From the bottom left round by the right; the source's y is 0 at the picture's bottom and 1 at
  // its top.
  list.quads.push_back(
      {corner(place.min.x, place.max.y, {0, 0}), corner(place.max.x, place.max.y, {1, 0}),
       corner(place.max.x, place.min.y, {1, 1}), corner(place.min.x, place.min.y, {0, 1})});
}

void ErrorBox::Press(Vec2 point) {
  // A press that begins beside the button holds nothing, even if the pointer then moves onto it.
  held = IsOnButton(point);
  pointer = point;
}

void ErrorBox::Move(Vec2 point) {
  pointer = point;
}

bool ErrorBox::Release(Vec2 point) {
  pointer = point;
  // The exchange comes first, so that a release beside the button ends the hold as well.
  return std::exchange(held, false) && IsOnButton(point);
}

}  // namespace Engine
