// The file in which the desktop program records frames of a span for the benchmark's bare replay:
// plain data, so that the replay needs SDL alone. All numbers are little-endian, as the machines
// that run both are.
//
//   "TAVDRAW2", u32 screen width, u32 screen height
//   u32 frames; each: u32 quads, quads × 4 vertices; u32 batches, batches × Batch
//   u32 textures; each: u32 width, u32 height, width × height premultiplied RGBA pixels, row by row
//
// A batch's texture is an index into the textures, or kNoTexture. The frames come first, as they
// are drawn, and the textures last, as they stand at the span's end.
#pragma once

#include <cstdint>

namespace Engine::DrawRecord {

inline constexpr char kMagic[8] = {'T', 'A', 'V', 'D', 'R', 'A', 'W', '2'};
inline constexpr uint32_t kNoTexture = UINT32_MAX;

// As the engine's vertex: a position in the screen's pixels, a colour, texture coordinates.
struct Vertex {
  float x;
  float y;
  uint8_t r;
  uint8_t g;
  uint8_t b;
  uint8_t a;
  float u;
  float v;
};
static_assert(sizeof(Vertex) == 20);

struct Batch {
  uint32_t texture;
  int32_t clipX;
  int32_t clipY;
  int32_t clipWidth;
  int32_t clipHeight;
  uint32_t firstQuad;
  uint32_t quadCount;
};
static_assert(sizeof(Batch) == 28);

}  // namespace Engine::DrawRecord
