// SDL's window, showing the screen scaled and letterboxed.
#pragma once

#include <string>

#include "engine/draw/sdl/sdl_renderer.h"

namespace Engine {

class SdlDisplay {
 public:
  explicit SdlDisplay(const std::string& title);
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;
  ~SdlDisplay();

  void Show(const DrawList& list);
  // The screen as it stands, drawn by the card into a texture and read back.
  Bitmap Capture();
  // After the card was reset, which takes the small window's target with the rest.
  void LoseTextures() {
    renderer.LoseCopies();
    doubled.reset();
    doubledSize = {};
  }

  // In the units of mouse events.
  Vec2 Size() const;
  double RefreshSeconds() const;

 private:
  struct VideoSystem {
    VideoSystem();
    VideoSystem(const VideoSystem&) = delete;
    ~VideoSystem();
  };

  void ShowSmall(const DrawList& list, const Rect& box);

  VideoSystem video;
  Sdl::Owned<SDL_Window> window;
  Sdl::Owned<SDL_Renderer> device;
  SdlRenderer renderer;
  // Only for a window so small that the screen is drawn at twice its size first.
  Sdl::Owned<SDL_Texture> doubled;
  Vec2 doubledSize;
};

}  // namespace Engine
