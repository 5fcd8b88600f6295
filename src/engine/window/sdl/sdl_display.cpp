#include "engine/window/sdl/sdl_display.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <stdexcept>
#include <string_view>

#include "engine/draw/painter.h"
#include "engine/draw/screen.h"
#include "engine/draw/screenshot.h"
#include "engine/window/letterbox.h"

namespace Engine {
namespace {

// Leaves room for the title bar.
constexpr float kShareOfDesktopHeight = 0.9f;
constexpr Vec2 kSmallestWindow = kCanvasSize / 5;
constexpr int kUsualRefreshRate = 60;
// Below this scale one bilinear pass skips texels, which thins and breaks the strokes of text.
constexpr float kSmallestSinglePassScale = 0.5f;

int Whole(float value) {
  return static_cast<int>(std::lround(value));
}

Vec2 ToVec2(SDL_Point point) {
  return {static_cast<float>(point.x), static_cast<float>(point.y)};
}

Sdl::Owned<SDL_Window> OpenWindow(const std::string& title) {
  SDL_Rect desktop{0, 0, Whole(kCanvasSize.x), Whole(kCanvasSize.y)};
  SDL_GetDisplayUsableBounds(0, &desktop);
  const float scale = static_cast<float>(desktop.h) * kShareOfDesktopHeight / kCanvasSize.y;
  const Vec2 size = kCanvasSize * std::min(scale, 1.0f);
  auto window = Sdl::Own(
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Whole(size.x),
                       Whole(size.y), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI),
      "open a window");
  SDL_SetWindowMinimumSize(window.get(), Whole(kSmallestWindow.x), Whole(kSmallestWindow.y));
  return window;
}

Sdl::Owned<SDL_Texture> MakeTarget(SDL_Renderer* device, Vec2 size) {
  auto target = Sdl::Own(SDL_CreateTexture(device, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_TARGET, Whole(size.x), Whole(size.y)),
                         "make a texture to draw on");
  SDL_SetTextureScaleMode(target.get(), SDL_ScaleModeLinear);
  return target;
}

// Under LeakSanitizer the graphics driver stays loaded to the end. Unloaded with the display, it
// takes with it the only pointers to what it keeps for the process, which the count of leaks at
// the exit would then report, from a module that it can no longer name.
void KeepTheGraphicsDriverForTheLeakCheck() {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
  dl_iterate_phdr(
      [](dl_phdr_info* module, size_t, void*) {
        const std::string_view name = module->dlpi_name;
        if (name.ends_with("_dri.so") || name.find("libgallium") != std::string_view::npos) {
          dlopen(module->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        }
        return 0;
      },
      nullptr);
#endif
#endif
}

}  // namespace

SdlVideo::SdlVideo() {
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // The program takes its signals itself (EndWatch), from any thread, however stuck the game's.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (started && (!ShowsNothing() || SDL_GetHint(SDL_HINT_VIDEODRIVER))) {
    return;
  }
  const std::string reason = started ? "there is no display" : SDL_GetError();
  if (started) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  throw std::runtime_error("Cannot open a window: " + reason +
                           ". Start the game from a desktop, or check DISPLAY.");
}

SdlVideo::~SdlVideo() {
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlVideo::ShowsNothing() {
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  return driver == "offscreen" || driver == "dummy";
}

SdlDisplay::SdlDisplay(const std::string& title)
    : window(OpenWindow(title)),
      device(Sdl::Own(SDL_CreateRenderer(window.get(), -1,
                                         SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE),
                      "draw in the window")),
      renderer(device.get()) {
  KeepTheGraphicsDriverForTheLeakCheck();
  if (renderer.DrawsOnTheCard()) {
    Texture::SetKeepsPixels(false);
    SetScreenCapture([this] { return Capture(); });
  }
}

SdlDisplay::~SdlDisplay() {
  SetScreenCapture({});
  Texture::SetKeepsPixels(true);
}

// Straight into the window, letterboxed.
void SdlDisplay::Show(const DrawList& list) {
  SDL_Point output;
  SDL_GetRendererOutputSize(device.get(), &output.x, &output.y);
  const Rect box = Letterbox(ToVec2(output));
  if (box.Size().y >= kCanvasSize.y * kSmallestSinglePassScale) {
    renderer.Render(list, box);
  } else {
    ShowSmall(list, box);
  }
  SDL_RenderPresent(device.get());
}

void SdlDisplay::Hide() {
  SDL_HideWindow(window.get());
}

// The screen at exactly twice the window's size first: each pixel is then the mean of four.
void SdlDisplay::ShowSmall(const DrawList& list, const Rect& box) {
  if (doubledSize != box.Size() * 2) {
    doubledSize = box.Size() * 2;
    doubled = MakeTarget(device.get(), doubledSize);
  }
  SDL_SetRenderTarget(device.get(), doubled.get());
  renderer.Render(list, Rect{{0, 0}, doubledSize});
  SDL_SetRenderTarget(device.get(), nullptr);
  renderer.Clear();
  const SDL_FRect place{box.min.x, box.min.y, box.Size().x, box.Size().y};
  SDL_RenderCopyF(device.get(), doubled.get(), nullptr, &place);
}

Bitmap SdlDisplay::Capture() {
  const Sdl::Owned<SDL_Texture> target = MakeTarget(device.get(), kCanvasSize);
  SDL_SetRenderTarget(device.get(), target.get());
  renderer.Render(Painter().PaintScene());
  Bitmap shot(Screen::kWidth, Screen::kHeight);
  SDL_RenderReadPixels(device.get(), nullptr, SDL_PIXELFORMAT_RGBA32, shot.Pixels().data(),
                       Screen::kWidth * static_cast<int>(sizeof(Pixel)));
  SDL_SetRenderTarget(device.get(), nullptr);
  return shot;
}

Vec2 SdlDisplay::Size() const {
  SDL_Point size;
  SDL_GetWindowSize(window.get(), &size.x, &size.y);
  return ToVec2(size);
}

double SdlDisplay::RefreshSeconds() const {
  SDL_DisplayMode mode{};
  SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window.get()), &mode);
  return 1.0 / (mode.refresh_rate > 0 ? mode.refresh_rate : kUsualRefreshRate);
}

}  // namespace Engine
