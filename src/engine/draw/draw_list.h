// One frame as textured quads, back to front: all that a renderer needs to know.
#pragma once

#include <array>
#include <vector>

#include "engine/draw/picture.h"

namespace Engine {

struct Vertex {
  // In the screen's pixels.
  Vec2 position;
  Pixel color;
  Vec2 uv;
};

// Drawn as the triangles 0 1 2 and 0 2 3.
using Quad = std::array<Vertex, 4>;

// A run of quads that one draw call can take.
struct Batch {
  Texture* texture = nullptr;
  PixelRect clip;
  size_t firstQuad = 0;
  size_t quadCount = 0;
};

// Valid until the scene changes.
struct DrawList {
  std::vector<Quad> quads;
  std::vector<Batch> batches;
};

}  // namespace Engine
