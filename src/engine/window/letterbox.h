// Where the screen lies in a window of another size or shape.
#pragma once

#include "engine/geometry.h"

namespace Engine {

// The largest centred rectangle of the screen's shape, in whole pixels from the top left.
Rect Letterbox(Vec2 windowSize);

// A point of the window in canvas units. On the bars it is outside the canvas.
Vec2 WindowToCanvas(Vec2 point, Vec2 windowSize);

}  // namespace Engine
