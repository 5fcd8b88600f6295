/*
 * Drains SDL's event queue and turns each event into a call on Input, a request to quit, a pause
 * report or a flag kept for the caller. Poll hands the events to Handle one by one and runs
 * FollowFocus before the first and after each, so text input follows the focused field. The window
 * size passed to Poll must be in the units of mouse events, since pointer positions are converted
 * from it to canvas points.
 */
#include "engine/window/sdl/sdl_events.h"

#include <SDL.h>

#include <chrono>

#include "engine/console.h"
#include "engine/draw/screen.h"
#include "engine/input/input.h"
#include "engine/window/desktop_window.h"
#include "engine/window/letterbox.h"

namespace Engine {
namespace {

Vec2 CanvasPoint(int x, int y, Vec2 windowSize) {
  return WindowToCanvas({static_cast<float>(x), static_cast<float>(y)}, windowSize);
}

void HandleButton(const SDL_MouseButtonEvent& button, Vec2 windowSize) {
  const Vec2 point = CanvasPoint(button.x, button.y, windowSize);
  if (button.button == SDL_BUTTON_RIGHT && button.state == SDL_PRESSED) {
    Input::Get().OnSecondaryPress.Raise(point);
  }
  if (button.button != SDL_BUTTON_LEFT) {
    return;
  }
  // A release counts wherever the pointer is, a press only on the canvas: a drag that ends over
  // the letterbox bars must still let go.
  if (button.state == SDL_RELEASED) {
    Input::Get().Release();
  } else if (kCanvas.Contains(point)) {
    Input::Get().Press(point);
  }
}

// Bytes are compared as unsigned, so the bytes of UTF-8 from 0x80 up stay, while line breaks and
// tabs go. A null clipboard is typed as empty text.
void Paste() {
  const std::unique_ptr<char, decltype(&SDL_free)> clipboard(SDL_GetClipboardText(), SDL_free);
  std::string text = clipboard ? clipboard.get() : "";
  // Fields have one line.
  std::erase_if(text, [](unsigned char byte) { return byte < ' '; });
  Input::Get().Type(text);
}

void HandleKey(const SDL_Keysym& key) {
  if (key.sym == SDLK_BACKSPACE) {
    Input::Get().PressKey(Key::Backspace);
  } else if (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) {
    Input::Get().PressKey(Key::Enter);
  } else if (key.sym == SDLK_v && (key.mod & (KMOD_CTRL | KMOD_GUI)) != 0) {
    Paste();
  }
}

// Tells the input method where to show its candidates.
void PointInputMethodAt(Node field, Vec2 windowSize) {
  const Rect box = Letterbox(windowSize);
  const float scale = box.Size().y / kCanvasSize.y;
  // Right to left: the camera places the field on the screen, then the scale shrinks it and
  // box.min moves it past the bars.
  const Affine toWindow = Affine{{scale, 0}, {0, scale}, box.min} * Camera::Get().CanvasToScreen();
  const Rect place = toWindow.BoundsOf(field.CanvasRect());
  const SDL_Rect rect{static_cast<int>(place.min.x), static_cast<int>(place.min.y),
                      static_cast<int>(place.Size().x), static_cast<int>(place.Size().y)};
  SDL_SetTextInputRect(&rect);
}

}  // namespace

void SeeAClose(const SDL_Event& close) {
  if (!IsQuitRequested()) {
    Console::Info("the window was closed: the game ends");
  }
  // SDL's ticks wrap after 49 days; the difference does not. An event without a time is taken as
  // of now.
  const Uint32 ago = close.common.timestamp == 0 ? 0 : SDL_GetTicks() - close.common.timestamp;
  // The subtraction is unsigned: a close at tick 4294967290 seen at tick 10 is 16 ms old.
  RequestQuit(std::chrono::steady_clock::now() - std::chrono::milliseconds(ago));
}

void SdlEvents::Poll(Vec2 windowSize) {
  FollowFocus(windowSize);
  for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
    Handle(event, windowSize);
    // An event may move the focus, and text later in the same queue belongs to the new field.
    FollowFocus(windowSize);
  }
}

void SdlEvents::Handle(const SDL_Event& event, Vec2 windowSize) {
  switch (event.type) {
    case SDL_QUIT:
      return SeeAClose(event);
    case SDL_WINDOWEVENT:
      return HandleWindowChange(event.window.event);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return HandleButton(event.button, windowSize);
    case SDL_MOUSEMOTION:
      return Input::Get().Move(CanvasPoint(event.motion.x, event.motion.y, windowSize));
    case SDL_MOUSEWHEEL:
      return Input::Get().Wheel(event.wheel.preciseY);
    case SDL_KEYDOWN:
      return HandleKey(event.key.keysym);
    case SDL_TEXTINPUT:
      return Input::Get().Type(event.text.text);
    case SDL_TEXTEDITING:
      return Input::Get().Compose(event.edit.text);
    case SDL_RENDER_DEVICE_RESET:
      deviceReset = true;
      return;
    default:
      return;
  }
}

void SdlEvents::HandleWindowChange(int change) {
  const bool cameBack = change == SDL_WINDOWEVENT_RESTORED || change == SDL_WINDOWEVENT_MAXIMIZED ||
                        change == SDL_WINDOWEVENT_SHOWN;
  // Acts only on a real change: a second minimise, or a show while not minimised, reports nothing.
  if (minimised ? cameBack : change == SDL_WINDOWEVENT_MINIMIZED) {
    minimised = !minimised;
    // The button's release would go to another window.
    Input::Get().Release();
    ReportPause(minimised);
  }
}

void SdlEvents::FollowFocus(Vec2 windowSize) {
  const Node focus = Input::Get().Focus();
  // Stores the new focus while comparing the old one, so an unchanged field keeps its composition.
  if (std::exchange(typingInto, focus) == focus) {
    return;
  }
  // Stopping also drops what the input method was composing for the last field.
  SDL_StopTextInput();
  if (focus) {
    SDL_StartTextInput();
    PointInputMethodAt(focus, windowSize);
  }
}

}  // namespace Engine
