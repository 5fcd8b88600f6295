/*
 * Builds a frame's quads and batches from the placed graphics. PaintScene takes the camera's
 * transform, places the graphics and runs DrawGraphics, which sets the clip and transform for each
 * graphic before calling its Draw with this painter. Shows, SnapOriginTo, DrawQuad and DrawRect
 * work from that state, so they are meant for use during a Draw. The returned list belongs to the
 * painter, and the next pass overwrites it.
 */
#include "engine/draw/painter.h"

#include "engine/console.h"
#include "engine/draw/screen.h"
#include "engine/draw/sprite.h"

namespace Engine {
namespace {

constexpr Rect kWholeScreen{{0, 0}, kCanvasSize};

// Within 0 to 1, even if it was not a number.
float Saturated(float value) {
  // A comparison with NaN is false, so NaN gives 0.
  return value > 0 ? std::min(value, 1.0f) : 0;
}

Vec2 Rounded(Vec2 point) {
  return {std::floor(point.x + 0.5f), std::floor(point.y + 0.5f)};
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.min.x < b.max.x && a.max.x > b.min.x && a.min.y < b.max.y && a.max.y > b.min.y;
}

}  // namespace

// For example, (1, 0.5, 0) with alpha 0.5 becomes 128, 64, 0 with alpha 128. Add scales the colour
// alike but leaves alpha at 0.
Pixel InkOf(Color color, Blend blend) {
  const float alpha = Saturated(color.a) * 255;
  const auto scaled = [alpha](float channel) {
    return static_cast<uint8_t>(Saturated(channel) * alpha + 0.5f);
  };
  return {scaled(color.r), scaled(color.g), scaled(color.b), scaled(blend == Blend::Add ? 0 : 1)};
}

const DrawList& Painter::PaintScene() {
  canvasToScreen = Camera::Get().CanvasToScreen();
  PlaceGraphics(graphics);
  Sprite::ForgetIdlePictures();
  // A frame that shows new pictures is drawn again once they are all decoded, side by side.
  Sprite::Batch newPictures;
  DrawGraphics();
  if (newPictures.Decode()) {
    DrawGraphics();
  }
  return list;
}

void Painter::NoteMissingPictures() {
  canvasToScreen = Camera::Get().CanvasToScreen();
  PlaceGraphics(graphics);
  DrawGraphics();
}

void Painter::DrawGraphics() {
  list.quads.clear();
  list.batches.clear();
  // This also renews the clip left from the last pass: the camera may have moved, and the
  // comparison below would skip an equal canvas clip.
  SetClip(kCanvas);
  for (const PlacedGraphic& placed : graphics) {
    if (placed.clip != canvasClip) {
      SetClip(placed.clip);
    }
    if (placed.opacity * placed.graphic->color.a > 0 && scissor != PixelRect{}) {
      toScreen = canvasToScreen * placed.toCanvas;
      Guarded([&] { placed.graphic->Draw(*this, placed); });
    }
  }
}

void Painter::SetClip(const Rect& canvasRect) {
  canvasClip = canvasRect;
  const Rect exact = canvasToScreen.BoundsOf(canvasRect).Intersection(kWholeScreen);
  screenClip = {Rounded(exact.min), Rounded(exact.max)};
  scissor = {};
  // An area overlaps itself only if its width and height are both above zero. Otherwise the
  // scissor stays empty, and DrawGraphics skips the graphic.
  if (Overlap(screenClip, screenClip)) {
    const Vec2 size = screenClip.Size();
    scissor = {static_cast<int>(screenClip.min.x), static_cast<int>(screenClip.min.y),
               static_cast<int>(size.x), static_cast<int>(size.y)};
  }
}

bool Painter::Shows(const Rect& rect) const {
  return !rect.IsEmpty() && Overlap(toScreen.BoundsOf(rect), screenClip);
}

Vec2 Painter::Magnification() const {
  const auto length = [](Vec2 axis) { return std::sqrt(axis.x * axis.x + axis.y * axis.y); };
  return {length(toScreen.xAxis), length(toScreen.yAxis)};
}

// The axes keep their scale and rotation; what is drawn afterwards takes `point` as its (0, 0).
void Painter::SnapOriginTo(Vec2 point) {
  toScreen.origin = toScreen.Apply(point);
  if (toScreen.xAxis.y == 0 && toScreen.yAxis.x == 0) {
    toScreen.origin = Rounded(toScreen.origin);
  }
}

void Painter::DrawQuad(const Picture& picture, const std::array<Corner, 4>& corners) {
  Texture* const texture = &picture.GetTexture();
  // Only the last batch may grow, since joining an earlier one would break the back-to-front
  // order.
  if (list.batches.empty() || list.batches.back().texture != texture ||
      list.batches.back().clip != scissor) {
    list.batches.push_back({texture, scissor, list.quads.size()});
  }
  ++list.batches.back().quadCount;
  std::ranges::transform(corners, list.quads.emplace_back().begin(), [&](const Corner& corner) {
    return Vertex{toScreen.Apply(corner.position), corner.ink, picture.UvAt(corner.source)};
  });
}

void Painter::DrawRect(const Picture& picture, const Rect& rect, Pixel ink, const Rect& source) {
  // The corners go round the rectangle, so that triangles 0 1 2 and 0 2 3 cover it.
  DrawQuad(picture, {{{rect.min, source.min, ink},
                      {{rect.max.x, rect.min.y}, {source.max.x, source.min.y}, ink},
                      {rect.max, source.max, ink},
                      {{rect.min.x, rect.max.y}, {source.min.x, source.max.y}, ink}}});
}

}  // namespace Engine
