/*
 * Fits the canvas into the window and takes window points back through that same rectangle.
 */
#include "engine/window/letterbox.h"

#include "engine/draw/screen.h"

namespace Engine {

Rect Letterbox(Vec2 windowSize) {
  const Vec2 exact =
      kCanvasSize * std::min(windowSize.x / kCanvasSize.x, windowSize.y / kCanvasSize.y);
  // At least a pixel each way, even for a window without area, since `WindowToCanvas` divides by
  // this size.
  const Vec2 size{std::max(std::round(exact.x), 1.0f), std::max(std::round(exact.y), 1.0f)};
  const Vec2 min{std::floor((windowSize.x - size.x) / 2), std::floor((windowSize.y - size.y) / 2)};
  return {min, min + size};
}

Vec2 WindowToCanvas(Vec2 point, Vec2 windowSize) {
  const Rect box = Letterbox(windowSize);
  const Vec2 magnified = (point - box.min) * kCanvasSize;
  return Camera::Get().ScreenToCanvas({magnified.x / box.Size().x, magnified.y / box.Size().y});
}

}  // namespace Engine
