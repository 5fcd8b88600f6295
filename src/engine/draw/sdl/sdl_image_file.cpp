#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/draw/image_file.h"
#include "engine/draw/sdl/sdl_support.h"

namespace Engine::ImageFile {
namespace {

constexpr int kBitsPerPixel = 8 * sizeof(Pixel);
constexpr uint8_t kOpaque = 255;

Pixel Premultiplied(Pixel straight) {
  const auto scaled = [&](uint8_t channel) {
    return static_cast<uint8_t>((channel * straight.a + 127) / 255);
  };
  return {scaled(straight.r), scaled(straight.g), scaled(straight.b), straight.a};
}

size_t AppendToString(SDL_RWops* stream, const void* data, size_t size, size_t count) {
  auto& bytes = *static_cast<std::string*>(stream->hidden.unknown.data1);
  bytes.append(static_cast<const char*>(data), size * count);
  return count;
}

}  // namespace

std::optional<Bitmap> Decode(std::string_view bytes) {
  if (!Measure(bytes)) {
    return std::nullopt;
  }
  const Sdl::Owned<SDL_Surface> file(
      IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_TRUE));
  if (!file) {
    return std::nullopt;
  }
  Bitmap bitmap(file->w, file->h);
  // The two kinds that the pictures come in are read as they are, which saves a copy. A colour
  // key would make some of the opaque kind clear, so that is left to SDL.
  if (file->format->format == SDL_PIXELFORMAT_RGB24 && !SDL_HasColorKey(file.get())) {
    for (int y = 0; y < file->h; ++y) {
      const uint8_t* row = static_cast<const uint8_t*>(file->pixels) + y * file->pitch;
      for (int x = 0; x < file->w; ++x, row += 3) {
        bitmap.At(x, y) = {row[0], row[1], row[2], kOpaque};
      }
    }
    return bitmap;
  }
  Sdl::Owned<SDL_Surface> converted;
  if (file->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_HasColorKey(file.get())) {
    converted = Sdl::Own(SDL_ConvertSurfaceFormat(file.get(), SDL_PIXELFORMAT_RGBA32, 0),
                         "convert a picture");
  }
  const SDL_Surface& rgba = converted ? *converted : *file;
  for (int y = 0; y < rgba.h; ++y) {
    const Pixel* row = static_cast<const Pixel*>(rgba.pixels) + y * (rgba.pitch / sizeof(Pixel));
    std::transform(row, row + rgba.w, &bitmap.At(0, y), Premultiplied);
  }
  return bitmap;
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
  if (IMG_SavePNG_RW(surface.get(), &stream, SDL_FALSE) != 0) {
    Sdl::Fail("encode a PNG");
  }
  return bytes;
}

}  // namespace Engine::ImageFile
