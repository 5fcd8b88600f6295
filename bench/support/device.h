// Somewhere to really draw to.
#pragma once

#include <SDL.h>

#include "engine/draw/screen.h"
#include "engine/draw/sdl/sdl_renderer.h"

namespace Bench {

// A hidden window of the screen's size; SDL needs no display for it.
class Device {
 public:
  Device()
      : window(Engine::Sdl::Own(SDL_CreateWindow("", 0, 0, Engine::Screen::kWidth,
                                                 Engine::Screen::kHeight, SDL_WINDOW_HIDDEN),
                                "open a window")),
        renderer(Engine::Sdl::Own(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED),
                                  "start OpenGL")) {}

  SDL_Renderer* Get() const { return renderer.get(); }

  // Reading a pixel back waits until the frame is really drawn.
  void Finish() const {
    const SDL_Rect corner{0, 0, 1, 1};
    Engine::Pixel pixel;
    SDL_RenderReadPixels(Get(), &corner, SDL_PIXELFORMAT_RGBA32, &pixel, sizeof pixel);
  }

 private:
  Engine::Sdl::Owned<SDL_Window> window;
  Engine::Sdl::Owned<SDL_Renderer> renderer;
};

}  // namespace Bench
