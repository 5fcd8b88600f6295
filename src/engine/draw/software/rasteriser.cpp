/*
 * Draws a frame's quads into a bitmap in memory. Rasterise splits each quad into two triangles, in
 * batch order, and DrawTriangle walks each one row by row inside the batch's clip, finding where
 * its edges cross the row. BlendSpan then steps the texture position and tint along the row,
 * samples the texture and blends premultiplied colours over what is there.
 */
#include "engine/draw/software/rasteriser.h"

#include <bit>

#include "engine/draw/screen.h"

namespace Engine {
namespace {

// The four channels of a pixel, worked on at once.
using Bytes = uint8_t __attribute__((vector_size(4)));
using Channels = float __attribute__((vector_size(16)));
using WholeChannels = int __attribute__((vector_size(16)));

Channels Unpacked(Pixel pixel) {
  return __builtin_convertvector(std::bit_cast<Bytes>(pixel), Channels);
}

Pixel Packed(Channels channels) {
  const auto whole = __builtin_convertvector(channels + 0.5f, WholeChannels);
  // The comparison gives -1, all bits set, in a channel above 255, so 300 becomes -1 after the OR
  // and 255 once cut to a byte.
  const WholeChannels overflowed = whole > 255;
  return std::bit_cast<Pixel>(__builtin_convertvector(whole | overflowed, Bytes));
}

// A quantity that changes evenly across a triangle.
template <class T>
struct Slope {
  // `b` and `c` are the second and third corner, from the first.
  Slope(Vec2 b, Vec2 c, T atA, T atB, T atC) : start(atA) {
    const float area = b.x * c.y - c.x * b.y;
    perX = ((atB - atA) * c.y - (atC - atA) * b.y) / area;
    perY = ((atC - atA) * b.x - (atB - atA) * c.x) / area;
  }

  T At(Vec2 offset) const { return start + perX * offset.x + perY * offset.y; }

  T start;
  T perX;
  T perY;
};

class Sampler {
 public:
  explicit Sampler(const Bitmap& bitmap)
      : pixels(bitmap.Pixels().data()), width(bitmap.Width()), height(bitmap.Height()) {}

  // In texels, whole at their centres.
  Vec2 PositionOf(Vec2 uv) const {
    // In a texture 4 wide, a uv.x of 0.125 is the centre of the first texel and gives 0.
    return {uv.x * static_cast<float>(width) - 0.5f, uv.y * static_cast<float>(height) - 0.5f};
  }

  Channels At(float u, float v) const {
    u = Within(u, width);
    v = Within(v, height);
    const int x = static_cast<int>(u);
    const int y = static_cast<int>(v);
    const float across = u - static_cast<float>(x);
    const float down = v - static_cast<float>(y);
    const Pixel* texel = pixels + static_cast<ptrdiff_t>(y) * width + x;
    const Channels upper = Between(texel, across);
    // On the last row Within leaves no fraction, so the row below it is not read.
    return down > 0 ? upper + (Between(texel + width, across) - upper) * down : upper;
  }

 private:
  static float Within(float position, int count) {
    const auto last = static_cast<float>(count - 1);
    // NaN fails the first comparison and becomes 0, which keeps the index inside the picture.
    return position > 0 ? (position < last ? position : last) : 0;
  }

  static Channels Between(const Pixel* texel, float fraction) {
    const Channels left = Unpacked(texel[0]);
    return fraction > 0 ? left + (Unpacked(texel[1]) - left) * fraction : left;
  }

  const Pixel* pixels;
  int width;
  int height;
};

// The first pixel whose centre is at or past `edge`, from `first` to `first + count`.
int PixelFrom(float edge, int first, int count) {
  // Pixel 3 has its centre at 3.5, so an edge at 3.5 gives 3 and one at 3.6 gives 4. The result
  // serves as an inclusive start and an exclusive end, so a centre on a shared edge goes to one
  // side.
  const float pixel = std::ceil(edge - 0.5f);
  const auto least = static_cast<float>(first);
  return pixel > least ? static_cast<int>(std::min(pixel, least + static_cast<float>(count)))
                       : first;
}

// Always from the upper end, so that two triangles agree on the edge they share to the last bit.
float EdgeAt(Vec2 upper, Vec2 lower, float y) {
  return upper.x + (lower.x - upper.x) * (y - upper.y) / (lower.y - upper.y);
}

struct Span {
  Pixel* first;
  Pixel* last;
  Vec2 texel;
  Vec2 texelStep;
  Channels tint;
  Channels tintStep;
};

void BlendSpan(const Span span, const Sampler sampler) {
  float steps = 0;
  for (Pixel* pixel = span.first; pixel < span.last; ++pixel, ++steps) {
    const Channels texel = sampler.At(span.texel.x + span.texelStep.x * steps,
                                      span.texel.y + span.texelStep.y * steps);
    if (texel[3] > 0) {
      // Texels run to 255 and tints to 1, so the source stays on the 255 scale; an alpha of 127.5
      // keeps half of the pixel beneath.
      const Channels source = texel * (span.tint + span.tintStep * steps);
      *pixel = Packed(source + Unpacked(*pixel) * (1 - source[3] / 255));
    }
  }
}

void DrawTriangle(std::array<Vertex, 3> corners, const Batch& batch, Bitmap& screen) {
  // Once sorted by y, one edge spans the full height from top to bottom, and the middle corner
  // splits the other side in two.
  std::ranges::sort(corners, {}, [](const Vertex& corner) { return corner.position.y; });
  const auto& [top, middle, bottom] = corners;
  const Vec2 toMiddle = middle.position - top.position;
  const Vec2 toBottom = bottom.position - top.position;
  // This is the area that Slope divides by; zero, subnormal and non-finite values end here.
  if (!std::isnormal(toMiddle.x * toBottom.y - toBottom.x * toMiddle.y)) {
    return;
  }
  const Sampler sampler(batch.texture->Pixels());
  const Slope texel(toMiddle, toBottom, sampler.PositionOf(top.uv), sampler.PositionOf(middle.uv),
                    sampler.PositionOf(bottom.uv));
  const Slope tint(toMiddle, toBottom, Unpacked(top.color) / 255, Unpacked(middle.color) / 255,
                   Unpacked(bottom.color) / 255);

  // The clip alone bounds the rows and columns written, so it must lie within the screen.
  const PixelRect& clip = batch.clip;
  const int endRow = PixelFrom(bottom.position.y, clip.y, clip.height);
  for (int row = PixelFrom(top.position.y, clip.y, clip.height); row < endRow; ++row) {
    const float y = static_cast<float>(row) + 0.5f;
    const float longEdge = EdgeAt(top.position, bottom.position, y);
    // With a flat top, no row's centre is above the middle corner, so the edge without height is
    // not chosen and EdgeAt does not divide by zero.
    const float shortEdge = y < middle.position.y ? EdgeAt(top.position, middle.position, y)
                                                  : EdgeAt(middle.position, bottom.position, y);
    const int left = PixelFrom(std::min(longEdge, shortEdge), clip.x, clip.width);
    const int right = PixelFrom(std::max(longEdge, shortEdge), clip.x, clip.width);
    const Vec2 offset = Vec2{static_cast<float>(left) + 0.5f, y} - top.position;
    Pixel* const line = &screen.At(0, row);
    BlendSpan({line + left, line + right, texel.At(offset), texel.perX, tint.At(offset), tint.perX},
              sampler);
  }
}

}  // namespace

Bitmap Rasterise(const DrawList& list) {
  // Blending keeps the screen opaque: a source alpha of 100 leaves 155 of the 255 beneath, which
  // add up to 255 again.
  Bitmap screen(Screen::kWidth, Screen::kHeight, {.a = 255});
  for (const Batch& batch : list.batches) {
    for (const Quad& quad : std::span(list.quads).subspan(batch.firstQuad, batch.quadCount)) {
      DrawTriangle({quad[0], quad[1], quad[2]}, batch, screen);
      DrawTriangle({quad[0], quad[2], quad[3]}, batch, screen);
    }
  }
  return screen;
}

}  // namespace Engine
