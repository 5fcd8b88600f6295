#include <SDL.h>

#include <optional>

#include "engine/draw/screen.h"
#include "engine/draw/sdl/sdl_renderer.h"
#include "engine/window/end_watch.h"
#include "engine/window/error_box.h"
#include "engine/window/sdl/sdl_display.h"

namespace Engine {
namespace {

// Leaves room for the title bar.
constexpr float kShareOfDesktop = 0.9f;
// How often the box looks whether a signal has asked the program to end, which no event tells.
constexpr int kSignalLookMilliseconds = 50;

// No larger than the screen either (as many pixels as the canvas has units), which is as much as
// the renderer draws in memory where the card cannot blend.
Vec2 LargestBox() {
  SDL_Rect desktop{0, 0, Screen::kWidth, Screen::kHeight};
  SDL_GetDisplayUsableBounds(0, &desktop);
  const Vec2 room = Vec2{static_cast<float>(desktop.w), static_cast<float>(desktop.h)};
  return {std::min(room.x * kShareOfDesktop, kCanvasSize.x),
          std::min(room.y * kShareOfDesktop, kCanvasSize.y)};
}

Vec2 PointOf(int x, int y) {
  return {static_cast<float>(x), static_cast<float>(y)};
}

bool IsClosingKey(SDL_Keycode key) {
  return key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_ESCAPE;
}

// SDL reports the close of its last window as a quit.
bool Closes(const SDL_Event& event, ErrorBox& box) {
  const SDL_MouseButtonEvent& button = event.button;
  switch (event.type) {
    case SDL_QUIT:
      return true;
    case SDL_WINDOWEVENT:
      return event.window.event == SDL_WINDOWEVENT_CLOSE;
    case SDL_KEYDOWN:
      return IsClosingKey(event.key.keysym.sym);
    case SDL_MOUSEMOTION:
      box.Move(PointOf(event.motion.x, event.motion.y));
      return false;
    case SDL_MOUSEBUTTONDOWN:
      if (button.button == SDL_BUTTON_LEFT) {
        box.Press(PointOf(button.x, button.y));
      }
      return false;
    case SDL_MOUSEBUTTONUP:
      return button.button == SDL_BUTTON_LEFT && box.Release(PointOf(button.x, button.y));
    default:
      return false;
  }
}

void ShowOwnBox(const std::string& title, const std::string& text) {
  ErrorBox box(title, text, LargestBox());
  const Vec2 size = box.Size();
  const auto window =
      Sdl::Own(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                static_cast<int>(size.x), static_cast<int>(size.y), 0),
               "open a window");
  const auto device = Sdl::Own(SDL_CreateRenderer(window.get(), -1, 0), "draw in the window");
  SdlRenderer renderer(device.get());
  SDL_RaiseWindow(window.get());
  SDL_Event event;
  bool isDrawn = false;
  while (!EndWatch::IsAskedToQuit()) {
    if (!isDrawn) {
      // The box's pixels lie in the screen's top left, one to one.
      renderer.Render(box.Draw());
      SDL_RenderPresent(device.get());
      isDrawn = true;
    }
    if (SDL_WaitEventTimeout(&event, kSignalLookMilliseconds) == 0) {
      continue;
    }
    if (Closes(event, box)) {
      return;
    }
    // What the pointer does shows on the button.
    isDrawn = false;
  }
}

}  // namespace

bool ShowErrorBox(const std::string& title, const std::string& text) {
  std::optional<SdlVideo> video;
  try {
    video.emplace();
  } catch (const std::runtime_error&) {
    return false;
  }
  // Nobody could read it, nor close it.
  if (SdlVideo::ShowsNothing()) {
    return false;
  }
  try {
    ShowOwnBox(title, text);
    return true;
  } catch (const std::exception&) {
    // The system's box still gives the system's reason, in English.
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) ==
           0;
  }
}

}  // namespace Engine
