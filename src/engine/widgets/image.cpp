#include "engine/widgets/image.h"

#include <numbers>

#include "engine/draw/painter.h"

namespace Engine {
namespace {

Rect FittedInside(const Rect& rect, Vec2 shape) {
  const Vec2 half = shape * std::min(rect.Size().x / shape.x, rect.Size().y / shape.y) / 2;
  return {rect.Center() - half, rect.Center() + half};
}

// In fractions of the whole.
Rect FilledPart(Fill fill, float amount) {
  switch (fill) {
    case Fill::FromRight:
      return {{1 - amount, 0}, {1, 1}};
    case Fill::FromBottom:
      return {{0, 0}, {1, amount}};
    case Fill::FromTop:
      return {{0, 1 - amount}, {1, 1}};
    default:
      return {{0, 0}, {amount, 1}};
  }
}

// Where a hand from the centre meets the edge of the unit square, `turns` after twelve o'clock.
Vec2 EdgeAfter(float turns) {
  const float angle = turns * 2 * std::numbers::pi_v<float>;
  const Vec2 hand{std::sin(angle), std::cos(angle)};
  return Vec2{0.5f, 0.5f} + hand / (2 * std::max(std::abs(hand.x), std::abs(hand.y)));
}

void DrawSweep(Painter& painter, const Picture& picture, const Rect& rect, Pixel ink, float turns) {
  const auto corner = [&](Vec2 source) { return Corner{rect.At(source), source, ink}; };
  const auto edge = [&](float at) { return corner(EdgeAfter(std::min(at, turns))); };
  constexpr float kQuarter = 0.25f;
  for (float from = 0; from < turns; from += kQuarter) {
    painter.DrawQuad(picture, {corner({0.5f, 0.5f}), edge(from), edge(from + kQuarter / 2),
                               edge(from + kQuarter)});
  }
}

// The factor, 1 at most, that makes the borders fit on each axis.
Vec2 BorderFit(const Edges& slice, Vec2 size) {
  const auto fit = [](float borders, float room) { return borders > room ? room / borders : 1; };
  return {fit(slice.left + slice.right, size.x), fit(slice.bottom + slice.top, size.y)};
}

// The four lines of each axis that cut `rect` into nine.
std::array<Vec2, 4> Cuts(const Rect& rect, const Edges& slice, Vec2 scale) {
  return {rect.min, rect.min + Vec2{slice.left, slice.bottom} * scale,
          rect.max - Vec2{slice.right, slice.top} * scale, rect.max};
}

// A bar that is partly filled gets shorter instead of being cut, so it keeps its rounded end.
void DrawSliced(Painter& painter, Sprite& sprite, const Edges& slice, const Rect& whole,
                const Rect& filled, Pixel ink) {
  // Corners shrink evenly and so stay round, until the fill squeezes them.
  const Vec2 wholeFit = BorderFit(slice, whole.Size());
  const Vec2 filledFit = BorderFit(slice, filled.Size());
  const float evenFit = std::min(wholeFit.x, wholeFit.y);
  const auto at =
      Cuts(filled, slice, {std::min(evenFit, filledFit.x), std::min(evenFit, filledFit.y)});
  const auto source = Cuts(kWholePicture, slice, {1 / sprite.Size().x, 1 / sprite.Size().y});

  const Picture& picture = sprite.PictureFor(1);
  for (size_t row = 0; row < 3; ++row) {
    for (size_t column = 0; column < 3; ++column) {
      const auto cell = [&](const std::array<Vec2, 4>& cuts) {
        return Rect{{cuts[column].x, cuts[row].y}, {cuts[column + 1].x, cuts[row + 1].y}};
      };
      if (!cell(at).IsEmpty()) {
        painter.DrawRect(picture, cell(at), ink, cell(source));
      }
    }
  }
}

const Picture& PictureOf(const Ref<Sprite>& sprite, Vec2 pixels) {
  if (!sprite) {
    return Picture::White();
  }
  return sprite->PictureFor(std::max(pixels.x / sprite->Size().x, pixels.y / sprite->Size().y));
}

}  // namespace

void Image::SetNativeSize() {
  if (sprite) {
    GetNode().SetSize(sprite->Size());
  }
}

void Image::Draw(Painter& painter, const PlacedGraphic& placed) {
  const Rect rect = sprite && keepsAspect ? FittedInside(placed.rect, sprite->Size()) : placed.rect;
  if (!(fillAmount > 0) || !painter.Shows(rect)) {
    return;
  }
  const float amount = std::min(fillAmount, 1.0f);
  const Pixel ink =
      InkOf(color.WithAlpha(color.a * placed.opacity), additive ? Blend::Add : Blend::Over);
  const Vec2 pixels = rect.Size() * painter.Magnification();
  const Rect part = FilledPart(fill, amount);
  const Rect filled{rect.At(part.min), rect.At(part.max)};

  if (fill == Fill::Clockwise && amount < 1) {
    DrawSweep(painter, PictureOf(sprite, pixels), rect, ink, amount);
  } else if (sprite && slice != Edges{}) {
    DrawSliced(painter, *sprite, slice, rect, filled, ink);
  } else {
    painter.DrawRect(PictureOf(sprite, pixels), filled, ink, part);
  }
}

}  // namespace Engine
