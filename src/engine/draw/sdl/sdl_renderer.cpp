#include "engine/draw/sdl/sdl_renderer.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <string_view>

#include "engine/draw/software/rasteriser.h"

namespace Engine {
namespace {

constexpr std::array kQuadIndices{0, 1, 2, 0, 2, 3};
constexpr int kQuadCorners = std::tuple_size_v<Quad>;

SDL_BlendMode Premultiplied() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                    SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                    SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

SDL_Rect ToSdl(const PixelRect& rect) {
  return {rect.x, rect.y, rect.width, rect.height};
}

Sdl::Owned<SDL_Texture> TextureFor(SDL_Renderer* renderer, int width, int height) {
  return Sdl::Own(
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height),
      "make a texture");
}

PixelRect PixelRectOf(const Rect& rect) {
  const auto whole = [](float value) { return static_cast<int>(std::lround(value)); };
  return {whole(rect.min.x), whole(rect.min.y), whole(rect.Size().x), whole(rect.Size().y)};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer(renderer),
      blendsPremultiplied(SDL_SetRenderDrawBlendMode(renderer, Premultiplied()) == 0) {}

void SdlRenderer::Render(const DrawList& list) {
  Render(list, Rect{{0, 0}, kCanvasSize});
}

// The viewport and the scale put the screen's pixels where they belong, so the quads go to the
// card as the painter made them and no copy of the whole screen is drawn.
void SdlRenderer::Render(const DrawList& list, const Rect& place) {
  Clear();
  const SDL_Rect viewport = ToSdl(PixelRectOf(place));
  SDL_RenderSetViewport(renderer, &viewport);
  SDL_RenderSetScale(renderer, place.Size().x / kCanvasSize.x, place.Size().y / kCanvasSize.y);
  if (blendsPremultiplied) {
    std::erase_if(copies, [](const auto& copy) { return copy.first.expired(); });
    for (const Batch& batch : list.batches) {
      Draw(batch, &list.quads[batch.firstQuad]);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
  } else {
    DrawWithoutGraphicsCard(list);
  }
}

void SdlRenderer::Clear() {
  SDL_RenderSetViewport(renderer, nullptr);
  SDL_RenderSetScale(renderer, 1, 1);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
  SDL_RenderClear(renderer);
}

void SdlRenderer::Draw(const Batch& batch, const Quad* quads) {
  for (size_t quad = indices.size() / kQuadIndices.size(); quad < batch.quadCount; ++quad) {
    for (const int corner : kQuadIndices) {
      indices.push_back(static_cast<int>(quad) * kQuadCorners + corner);
    }
  }
  const SDL_Rect clip = ToSdl(batch.clip);
  SDL_RenderSetClipRect(renderer, &clip);

  const Vertex& first = quads->front();
  constexpr int kStride = sizeof(Vertex);
  SDL_RenderGeometryRaw(renderer, CopyOf(*batch.texture), &first.position.x, kStride,
                        reinterpret_cast<const SDL_Color*>(&first.color), kStride, &first.uv.x,
                        kStride, static_cast<int>(batch.quadCount) * kQuadCorners, indices.data(),
                        static_cast<int>(batch.quadCount * kQuadIndices.size()), sizeof(int));
}

void SdlRenderer::DrawWithoutGraphicsCard(const DrawList& list) {
  const Bitmap screen = Rasterise(list);
  if (!rasterised) {
    rasterised = TextureFor(renderer, screen.Width(), screen.Height());
  }
  SDL_UpdateTexture(rasterised.get(), nullptr, screen.Pixels().data(),
                    screen.Width() * static_cast<int>(sizeof(Pixel)));
  SDL_RenderCopy(renderer, rasterised.get(), nullptr, nullptr);
}

SDL_Texture* SdlRenderer::CopyOf(Texture& texture) {
  Sdl::Owned<SDL_Texture>& copy = copies[texture.weak_from_this()];
  const bool hasCopy = !!copy;
  if (!hasCopy) {
    copy = TextureFor(renderer, texture.Width(), texture.Height());
    SDL_SetTextureBlendMode(copy.get(), Premultiplied());
    SDL_SetTextureScaleMode(copy.get(), SDL_ScaleModeLinear);
  }
  texture.HandTo(hasCopy, [&](const PixelRect& place, const Pixel* pixels, int pixelsInARow) {
    const SDL_Rect rect = ToSdl(place);
    SDL_UpdateTexture(copy.get(), &rect, pixels, pixelsInARow * static_cast<int>(sizeof(Pixel)));
  });
  return copy.get();
}

namespace {

// OpenGL's own copy of the texture's pixels, where SDL draws with OpenGL: the driver copies them
// out as they are, without drawing anything, so it makes no program and keeps nothing for it.
bool ReadFromOpenGl(SDL_Renderer* renderer, SDL_Texture* texture, Bitmap& into) {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  using GetTexImage = void(APIENTRY*)(GLenum, GLint, GLenum, GLenum, void*);
  using PixelStore = void(APIENTRY*)(GLenum, GLint);
  const auto getTexImage = reinterpret_cast<GetTexImage>(SDL_GL_GetProcAddress("glGetTexImage"));
  const auto pixelStore = reinterpret_cast<PixelStore>(SDL_GL_GetProcAddress("glPixelStorei"));
  float width = 0;
  float height = 0;
  if (std::string_view(info.name) != "opengl" || !getTexImage || !pixelStore ||
      SDL_GL_BindTexture(texture, &width, &height) != 0) {
    return false;
  }
  // Where the card pads a texture to a power of two, its rows are longer than the picture's.
  const bool isExact = width == 1 && height == 1;
  if (isExact) {
    // Rows packed one after another, whatever a read of the screen left set (SDL's sets the row
    // length to the screen's width), so that the copy fills `into` exactly.
    pixelStore(GL_PACK_ALIGNMENT, 4);
    pixelStore(GL_PACK_ROW_LENGTH, 0);
    pixelStore(GL_PACK_SKIP_ROWS, 0);
    pixelStore(GL_PACK_SKIP_PIXELS, 0);
    getTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, into.Pixels().data());
  }
  SDL_GL_UnbindTexture(texture);
  return isExact;
}

}  // namespace

// Copied out of OpenGL where SDL draws with it; else drawn onto a clear target of its size, pixel
// for pixel, and read from there: its blend and scale mode give each pixel as it is (premultiplied
// over nothing, sampled at the pixels' centres).
Bitmap SdlRenderer::ReadBack(const Texture& texture) {
  Bitmap pixels(texture.Width(), texture.Height());
  const auto copy = copies.find(texture.weak_from_this());
  if (copy == copies.end() || !copy->second ||
      ReadFromOpenGl(renderer, copy->second.get(), pixels)) {
    return pixels;
  }
  const Sdl::Owned<SDL_Texture> target =
      Sdl::Own(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                 texture.Width(), texture.Height()),
               "make a texture to read back");
  SDL_SetRenderTarget(renderer, target.get());
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, SDL_ALPHA_TRANSPARENT);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, copy->second.get(), nullptr, nullptr);
  SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.Pixels().data(),
                       texture.Width() * static_cast<int>(sizeof(Pixel)));
  SDL_SetRenderTarget(renderer, nullptr);
  return pixels;
}

void SdlRenderer::LoseCopies() {
  copies.clear();
  rasterised.reset();
}

}  // namespace Engine
