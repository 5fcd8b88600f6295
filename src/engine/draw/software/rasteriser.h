// Draws a frame without a graphics card, the way one would: bilinear filtering, and every pixel
// along a shared edge covered exactly once. SDL's own software renderer does neither.
#pragma once

#include "engine/draw/draw_list.h"

namespace Engine {

// The screen, opaque, on black.
Bitmap Rasterise(const DrawList& list);

}  // namespace Engine
