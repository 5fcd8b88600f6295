/*
 * Decodes image files into bitmaps with premultiplied alpha, and encodes bitmaps as PNG. Decode
 * turns away bytes that Measure cannot read, then sends PNG data to libpng and everything else to
 * SDL_image, behind a lock. Encoding goes through an SDL stream whose write callback appends to a
 * string.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <mutex>

#include "engine/draw/image_file.h"
#include "engine/draw/sdl/sdl_support.h"

namespace Engine::ImageFile {
namespace {

constexpr int kBitsPerPixel = 8 * sizeof(Pixel);
constexpr uint8_t kOpaque = 255;
constexpr std::string_view kPngSignature = "\x89PNG";

Pixel Premultiplied(Pixel straight) {
  const auto scaled = [&](uint8_t channel) {
    // Adding 127 rounds to the nearest: channel 201 at alpha 128 gives 25855 / 255 = 101, where
    // plain division would give 100.
    return static_cast<uint8_t>((channel * straight.a + 127) / 255);
  };
  return {scaled(straight.r), scaled(straight.g), scaled(straight.b), straight.a};
}

size_t AppendToString(SDL_RWops* stream, const void* data, size_t size, size_t count) {
  auto& bytes = *static_cast<std::string*>(stream->hidden.unknown.data1);
  bytes.append(static_cast<const char*>(data), size * count);
  // SDL takes a smaller count than it asked for as a failed write.
  return count;
}

// libpng's reader keeps all its state in the image it reads, so PNG files can be decoded on several
// threads at once.
std::optional<Bitmap> DecodePng(std::string_view bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
    return std::nullopt;
  }
  image.format = PNG_FORMAT_RGBA;
  Bitmap bitmap(static_cast<int>(image.width), static_cast<int>(image.height));
  static_assert(sizeof(Pixel) == PNG_IMAGE_PIXEL_SIZE(PNG_FORMAT_RGBA));
  // A row stride of 0 means rows packed without gaps, as the bitmap keeps them.
  const bool isRead = png_image_finish_read(&image, nullptr, bitmap.Pixels().data(), 0, nullptr);
  png_image_free(&image);
  if (!isRead) {
    return std::nullopt;
  }
  std::ranges::transform(bitmap.Pixels(), bitmap.Pixels().begin(), [](Pixel straight) {
    return straight.a == kOpaque ? straight : Premultiplied(straight);
  });
  return bitmap;
}

// SDL_image keeps some state of its own, so its calls take turns.
std::optional<Bitmap> DecodeWithSdl(std::string_view bytes) {
  static std::mutex turns;
  const std::scoped_lock turn(turns);
  // SDL_TRUE makes IMG_Load_RW close the stream, even when loading fails.
  const Sdl::Owned<SDL_Surface> file(
      IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_TRUE));
  if (!file) {
    return std::nullopt;
  }
  Sdl::Owned<SDL_Surface> converted;
  // Conversion turns a colour key into alpha, so a keyed surface goes through it even when its
  // layout already matches.
  if (file->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_HasColorKey(file.get())) {
    converted = Sdl::Own(SDL_ConvertSurfaceFormat(file.get(), SDL_PIXELFORMAT_RGBA32, 0),
                         "convert a picture");
  }
  const SDL_Surface& rgba = converted ? *converted : *file;
  Bitmap bitmap(rgba.w, rgba.h);
  for (int y = 0; y < rgba.h; ++y) {
    // The pitch is in bytes and may include padding after a row, so it sets the step between rows,
    // not the width.
    const Pixel* row = static_cast<const Pixel*>(rgba.pixels) + y * (rgba.pitch / sizeof(Pixel));
    std::transform(row, row + rgba.w, &bitmap.At(0, y), Premultiplied);
  }
  return bitmap;
}

}  // namespace

std::optional<Bitmap> Decode(std::string_view bytes) {
  if (!Measure(bytes)) {
    return std::nullopt;
  }
  return bytes.starts_with(kPngSignature) ? DecodePng(bytes) : DecodeWithSdl(bytes);
}

std::string EncodePng(const Bitmap& bitmap) {
  // SDL only reads the pixels.
  const auto surface =
      Sdl::Own(SDL_CreateRGBSurfaceWithFormatFrom(
                   const_cast<Pixel*>(bitmap.Pixels().data()), bitmap.Width(), bitmap.Height(),
                   kBitsPerPixel, bitmap.Width() * kBitsPerPixel / 8, SDL_PIXELFORMAT_RGBA32),
               "encode a PNG");
  std::string bytes;
  SDL_RWops stream{};
  stream.write = AppendToString;
  stream.hidden.unknown.data1 = &bytes;
  // SDL_FALSE leaves the stream open: it lives on the stack and has no close function.
  if (IMG_SavePNG_RW(surface.get(), &stream, SDL_FALSE) != 0) {
    Sdl::Fail("encode a PNG");
  }
  return bytes;
}

}  // namespace Engine::ImageFile
