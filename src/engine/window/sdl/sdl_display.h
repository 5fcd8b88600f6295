// SDL's window, showing the screen scaled and letterboxed.
#pragma once

#include <string>

#include "engine/draw/sdl/sdl_renderer.h"

namespace Engine {

// SDL's video, started for the program's windows. Throws, with a message for the player, where
// there is no display, unless a driver that shows nothing was asked for by name.
class SdlVideo {
 public:
  SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
  ~SdlVideo();

  // Whether SDL draws where nobody sees it: with no display it settles for such a driver, and tests
  // ask for one by name.
  static bool ShowsNothing();
};

class SdlDisplay {
 public:
  explicit SdlDisplay(const std::string& title);
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;
  ~SdlDisplay();

  void Show(const DrawList& list);
  // At the end: the window goes from the screen at once, before what the end waits for.
  void Hide();
  // The screen as it stands, drawn by the card into a texture and read back.
  Bitmap Capture();
  // After the card was reset, which takes the small window's target with the rest.
  void LoseTextures() {
    renderer.LoseCopies();
    doubled.reset();
    doubledSize = {};
  }

  // What the card holds of a texture that was drawn (SdlRenderer::ReadBack).
  Bitmap ReadBack(const Texture& texture) { return renderer.ReadBack(texture); }

  // In the units of mouse events.
  Vec2 Size() const;
  double RefreshSeconds() const;

 private:
  void ShowSmall(const DrawList& list, const Rect& box);

  SdlVideo video;
  Sdl::Owned<SDL_Window> window;
  Sdl::Owned<SDL_Renderer> device;
  SdlRenderer renderer;
  // Only for a window so small that the screen is drawn at twice its size first.
  Sdl::Owned<SDL_Texture> doubled;
  Vec2 doubledSize;
};

}  // namespace Engine
