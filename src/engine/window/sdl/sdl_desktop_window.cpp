#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>

#include "engine/background/awaited_disk.h"
#include "engine/console.h"
#include "engine/draw/painter.h"
#include "engine/draw/sprite.h"
#include "engine/frame.h"
#include "engine/window/desktop_window.h"
#include "engine/window/frame_pacer.h"
#include "engine/window/frame_report.h"
#include "engine/window/sdl/draw_recorder.h"
#include "engine/window/sdl/sdl_display.h"
#include "engine/window/sdl/sdl_events.h"

namespace Engine {
namespace {

using Seconds = std::chrono::duration<double>;

// After a stall the game goes on from where it was instead of leaping ahead.
constexpr double kLongestFrameSeconds = 0.1;

// While the game's thread awaits the disk, a close of the window is seen, and left among the
// events for the frame after.
void LookForAClose() {
  SDL_PumpEvents();
  SDL_Event close;
  if (SDL_PeepEvents(&close, 1, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0) {
    SeeAClose(close);
  }
}

}  // namespace

class DesktopWindow::Loop {
 public:
  // SDL starts with text input on.
  explicit Loop(const std::string& title) : display(title) {
    SDL_StopTextInput();
    firstFrame->pictures.Decode();
    firstFrame.reset();
  }

  void Run() {
    auto lastStart = FramePacer::Clock::now();
    while (!IsQuitRequested()) {
      const auto refresh = std::chrono::duration_cast<FramePacer::Clock::duration>(
          Seconds(display.RefreshSeconds()));
      std::this_thread::sleep_until(pacer.NextStart(FramePacer::Clock::now(), refresh));
      const auto start = FramePacer::Clock::now();
      Step(std::min(Seconds(start - lastStart).count(), kLongestFrameSeconds));
      lastStart = start;
    }
    display.Hide();
    ReportQuit();
  }

 private:
  // Frames go on while the window is minimised, which keeps the connection alive.
  void Step(double seconds) {
    Guarded([&] { events.Poll(display.Size()); });
    if (events.TakeDeviceReset()) {
      display.LoseTextures();
    }
    RunFrame(seconds);
    // Once the end is asked for, nothing more is drawn: the painter may wait for pictures that its
    // decoders read from the disk.
    if (!events.IsMinimised() && !IsQuitRequested()) {
      const DrawList& list = painter.PaintScene();
      display.Show(list);
      report.Count(std::chrono::steady_clock::now());
      if (recorder) {
        Guarded([&] { recorder->Note(list, display); });
      }
    }
  }

  // SDL takes most of a tenth of a second to open the window and its OpenGL context, so the first
  // frame runs before it: meanwhile what that frame asked of the servers is on its way, and the
  // pictures that the scene shows are decoded on other threads, for the first frame drawn. Made
  // before the display, and done with once it is open.
  struct FirstFrame {
    FirstFrame() {
      RunFrame(0);
      Painter().NoteMissingPictures();
    }
    Sprite::Batch pictures;
  };

  std::optional<FirstFrame> firstFrame{std::in_place};
  SdlDisplay display;
  SdlEvents events;
  // From the window's opening, and gone before it is.
  AwaitedDisk::Looking looking{LookForAClose};
  Painter painter;
  FramePacer pacer;
  FrameReport report;
  std::unique_ptr<DrawRecorder> recorder = DrawRecorder::FromEnvironment();
};

DesktopWindow::DesktopWindow(const std::string& title) : loop(std::make_unique<Loop>(title)) {}

DesktopWindow::~DesktopWindow() = default;

void DesktopWindow::Run() {
  loop->Run();
}

}  // namespace Engine
