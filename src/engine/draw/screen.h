// The screen that the game sees, and the camera that shows the one space on it.
#pragma once

#include "engine/geometry.h"

namespace Engine {

// In pixels. A window of any size shows this screen scaled, so the game never sees it change.
namespace Screen {

inline constexpr int kWidth = static_cast<int>(kCanvasSize.x);
inline constexpr int kHeight = static_cast<int>(kCanvasSize.y);

}  // namespace Screen

class Camera {
 public:
  // Shows the canvas exactly.
  static constexpr float kDefaultSize = kCanvasSize.y / 2 / kCanvasUnitsPerWorldUnit;

  static Camera& Get();

  // Half of the height in view, in world units. A size that is not positive is ignored.
  float OrthographicSize() const { return size; }
  void SetOrthographicSize(float value);

  // Between canvas units and the screen's pixels, which count from its top left.
  Affine CanvasToScreen() const;
  Vec2 ScreenToCanvas(Vec2 pixel) const;

 private:
  float size = kDefaultSize;
};

}  // namespace Engine
