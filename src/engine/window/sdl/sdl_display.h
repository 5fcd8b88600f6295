// SDL's window, showing the screen scaled and letterboxed.
#pragma once

#include <string>

#include "engine/draw/sdl/sdl_renderer.h"

namespace Engine {

class SdlDisplay {
 public:
  explicit SdlDisplay(const std::string& title);

  void Show(const DrawList& list);

  // In the units of mouse events.
  Vec2 Size() const;
  double RefreshSeconds() const;

 private:
  struct VideoSystem {
    VideoSystem();
    VideoSystem(const VideoSystem&) = delete;
    ~VideoSystem();
  };

  SDL_Texture* SourceFor(Vec2 size);

  VideoSystem video;
  Sdl::Owned<SDL_Window> window;
  Sdl::Owned<SDL_Renderer> device;
  SdlRenderer renderer;
  Sdl::Owned<SDL_Texture> screen;
  Sdl::Owned<SDL_Texture> doubled;
  Vec2 doubledSize;
};

}  // namespace Engine
