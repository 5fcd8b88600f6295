/*
 * Keeps the one camera and converts both ways between canvas units, with y up, and screen pixels,
 * with y down.
 */
#include "engine/draw/screen.h"

#include "engine/kit/global.h"

namespace Engine {

Camera& Camera::Get() {
  return Global<Camera>();
}

void Camera::SetOrthographicSize(float value) {
  // NaN fails this test too, so CanvasToScreen never divides by zero.
  if (value > 0) {
    size = value;
  }
}

Affine Camera::CanvasToScreen() const {
  const float zoom = kDefaultSize / size;
  return {{zoom, 0}, {0, -zoom}, kCanvasSize / 2};
}

Vec2 Camera::ScreenToCanvas(Vec2 pixel) const {
  return (pixel - kCanvasSize / 2) * Vec2{1, -1} * (size / kDefaultSize);
}

}  // namespace Engine
