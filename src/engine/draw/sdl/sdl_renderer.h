// Draws a frame with the graphics card, one call a batch, and keeps its copies of the textures.
// Without a blend mode for premultiplied colours it draws the frame in memory and shows that.
#pragma once

#include <map>

#include "engine/draw/draw_list.h"
#include "engine/draw/sdl/sdl_support.h"

namespace Engine {

// One at a time: it takes the textures' notes of what has changed.
class SdlRenderer {
 public:
  // `renderer` must outlive it.
  explicit SdlRenderer(SDL_Renderer* renderer);

  // Replaces the content of the current target: black, with the screen drawn at `place`, in the
  // target's pixels. By default the target is exactly as large as the screen.
  void Render(const DrawList& list);
  void Render(const DrawList& list, const Rect& place);
  // The whole target black, with no viewport or scale.
  void Clear();

  // Whether the pixels are drawn by the card, so that textures need not keep them in memory.
  bool DrawsOnTheCard() const { return blendsPremultiplied; }
  // After the card was reset: every texture is given to it again.
  void LoseCopies();
  // The card's copy of a texture that was drawn, read back; blank where it holds none. Slow: for
  // the benchmark's recording of frames, between frames.
  Bitmap ReadBack(const Texture& texture);

 private:
  void Draw(const Batch& batch, const Quad* quads);
  void DrawWithoutGraphicsCard(const DrawList& list);
  SDL_Texture* CopyOf(Texture& texture);

  SDL_Renderer* renderer;
  bool blendsPremultiplied;
  std::map<std::weak_ptr<Texture>, Sdl::Owned<SDL_Texture>, std::owner_less<>> copies;
  Sdl::Owned<SDL_Texture> rasterised;
  std::vector<int> indices;
};

}  // namespace Engine
