#include <fmt/format.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>

#include "engine/background/awaited_disk.h"
#include "engine/background/background.h"
#include "engine/draw/screenshot.h"
#include "engine/draw/software/rasteriser.h"
#include "engine/scene/node.h"
#include "engine/utf8.h"
#include "engine/widgets/text.h"
#include "engine/window/desktop_window.h"
#include "engine/window/error_box.h"
#include "engine/window/frame_pacer.h"
#include "engine/window/letterbox.h"
#include "support/engine_test.h"

namespace Engine {
namespace {

using WindowTest = Testing::EngineTest;

TEST_F(WindowTest, PointsOfALetterboxedWindowMapToTheCanvas) {
  constexpr Vec2 kWide{975, 667};
  EXPECT_EQ(Letterbox(kWide), (Rect{{300, 0}, {675, 667}}));
  EXPECT_EQ(WindowToCanvas({300, 0}, kWide), (Vec2{-375, 667}));
  EXPECT_EQ(WindowToCanvas({375, 700}, {750, 1400}), (Vec2{0, 0}));
  EXPECT_FALSE(kCanvas.Contains(WindowToCanvas({299, 300}, kWide)));
}

using namespace std::chrono_literals;

constexpr FramePacer::Clock::duration kRefresh = 16'667us;

// Runs a second of frames that take `work` each, presenting as `present` says, on a display that
// reports a refresh of `reported`, and counts them.
template <class Present>
int FramesInASecond(FramePacer::Clock::duration work, Present present,
                    FramePacer::Clock::duration reported = kRefresh) {
  FramePacer pacer;
  const FramePacer::Clock::time_point begin;
  FramePacer::Clock::time_point now = begin;
  int frames = 0;
  while (true) {
    now = pacer.NextStart(now, reported);
    if (now >= begin + 1s) {
      return frames;
    }
    ++frames;
    now = present(now + work);
  }
}

TEST_F(WindowTest, FramesKeepToTheRefreshRateWithAndWithoutVsync) {
  const auto returnsAtOnce = [](FramePacer::Clock::time_point now) { return now; };
  EXPECT_EQ(FramesInASecond(1ms, returnsAtOnce), 60);
  EXPECT_EQ(FramesInASecond(25ms, returnsAtOnce), 40);

  // With vsync, presenting waits for the display's next refresh, a little late now and then; the
  // pacer must not add a wait that makes a frame miss one, also where the display runs faster
  // than the 60 Hz that it reports, or is a display of 59.94 Hz that reports 59.
  const auto framesWithVsync = [](FramePacer::Clock::duration period,
                                  FramePacer::Clock::duration reported) {
    int late = 0;
    const auto waitsForTheRefresh = [&](FramePacer::Clock::time_point now) {
      const auto refreshes = now.time_since_epoch() / period + 1;
      return FramePacer::Clock::time_point(refreshes * period + (++late % 3 == 0 ? 300us : 0us));
    };
    return FramesInASecond(5ms, waitsForTheRefresh, reported);
  };
  EXPECT_EQ(framesWithVsync(kRefresh, kRefresh), 60);
  EXPECT_EQ(framesWithVsync(16'584us, kRefresh), 61);
  EXPECT_EQ(framesWithVsync(16'683us, 16'949us), 60);
}

struct Quitter : Behaviour {
  void OnStart() override { RequestQuit(); }
  void OnQuit() override { ++quits; }

  int quits = 0;
};

// A close, or a signal, comes to the loop as a quit (the signals' own way there is played through
// a program of the tests', tests/app/program_end_test.cpp, as it ends the process).
TEST_F(WindowTest, AQuitEndsTheLoopAndIsReportedAsAQuit) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  DesktopWindow window("Test");
  const Ref<Quitter> quitter = Node::Create("Game").Add<Quitter>();
  window.Run();
  EXPECT_EQ(quitter->quits, 1);
}

// A wait of a frame for the disk, held for a second as by a stalled disk: the first frame runs
// before the window opens, so the wait comes in the second. It says on which thread the disk was.
using HeldDisk = std::function<std::thread::id(const std::function<void()>& begin)>;

struct HeldWait : Behaviour {
  void OnFrame() override {
    if (++frames == 2) {
      heldOn = hold([this] { begun.set_value(); });
      wasQuitSeen = IsQuitRequested();
    }
  }

  HeldDisk hold;
  int frames = 0;
  std::promise<void> begun;
  std::thread::id heldOn;
  bool wasQuitSeen = false;
};

std::thread::id HoldASecond(const std::function<void()>& begin) {
  begin();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  return std::this_thread::get_id();
}

// While the game's thread waits for the disk, a close of the window is seen meanwhile, not only at
// the frame after.
void ExpectACloseSeenWhileHeld(const HeldDisk& hold) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  DesktopWindow window("Test");
  const Ref<HeldWait> wait = Node::Create("Game").Add<HeldWait>();
  wait->hold = hold;
  std::thread closer([begun = wait->begun.get_future()] {
    begun.wait();
    SDL_Event close{.type = SDL_QUIT};
    SDL_PushEvent(&close);
  });
  window.Run();
  closer.join();
  EXPECT_NE(wait->heldOn, std::this_thread::get_id());
  EXPECT_TRUE(wait->wasQuitSeen);
  EXPECT_EQ(wait->frames, 2);
}

TEST_F(WindowTest, ACloseIsSeenWhileTheGamesThreadAwaitsAFileCall) {
  ExpectACloseSeenWhileHeld([](const std::function<void()>& begin) {
    return Awaited([&] { return HoldASecond(begin); });
  });
}

// As the painter waits for the pictures that its decoders read.
TEST_F(WindowTest, ACloseIsSeenWhileTheGamesThreadWaitsForTheWorkersOfATeam) {
  ExpectACloseSeenWhileHeld([](const std::function<void()>& begin) {
    std::thread::id heldOn;
    // A member that begins after the finish does nothing, so the finish waits for it to begin.
    std::promise<void> running;
    Background::Team team;
    EXPECT_TRUE(team.Add([&] {
      running.set_value();
      heldOn = HoldASecond(begin);
    }));
    running.get_future().wait();
    team.Finish();
    return heldOn;
  });
}

// A call awaited while another is in flight, by the look between the slices of the wait or by the
// call in flight, is made in place: each returns once its own call has ended, and the first goes
// on.
TEST_F(WindowTest, ACallAwaitedWhileAnotherIsInFlightIsMadeInPlace) {
  const std::thread::id game = std::this_thread::get_id();
  std::atomic<bool> hasTheLooksRun = false;
  std::thread::id firstOn;
  std::thread::id withinOn;
  std::thread::id looksOn;
  bool isNested = false;
  {
    const AwaitedDisk::Looking looking([&] {
      if (!std::exchange(isNested, true)) {
        Awaited([&] {
          looksOn = std::this_thread::get_id();
          hasTheLooksRun = true;
        });
        EXPECT_TRUE(hasTheLooksRun) << "woken by the end of another call";
      }
    });
    Awaited([&] {
      firstOn = std::this_thread::get_id();
      Awaited([&] { withinOn = std::this_thread::get_id(); });
      // Held until the look's call has run, which a wait for this thread would never see.
      const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      while (!hasTheLooksRun && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
  }
  EXPECT_TRUE(hasTheLooksRun);
  EXPECT_NE(firstOn, game);
  EXPECT_EQ(withinOn, firstOn);
  EXPECT_EQ(looksOn, game);
}

// Once the end is asked for, a disk call that the frame would begin is not made: it throws, which
// unwinds the frame, and the loop ends after it, without an entry in the log for the refusal, even
// where game code catches and logs it.
struct CallAfterTheAsk : Behaviour {
  void OnFrame() override {
    if (++frames == 2) {
      Awaited([&] { ++callsBefore; });
      RequestQuit();
      try {
        Awaited([&] { ++callsAfter; });
      } catch (const std::exception& error) {
        Console::Exception(error);
      }
      Awaited([&] { ++callsAfter; });
      hasGoneOn = true;
    }
  }

  int frames = 0;
  int callsBefore = 0;
  int callsAfter = 0;
  bool hasGoneOn = false;
};

TEST_F(WindowTest, ADiskCallAfterTheAskIsRefusedAndUnwindsTheFrame) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  const Ref<CallAfterTheAsk> frame = Node::Create("Game").Add<CallAfterTheAsk>();
  {
    DesktopWindow window("Test");
    window.Run();
  }
  EXPECT_EQ(frame->frames, 2);
  EXPECT_EQ(frame->callsBefore, 1);
  EXPECT_EQ(frame->callsAfter, 0);
  EXPECT_FALSE(frame->hasGoneOn);
  // Once the window has gone, calls are made where they are asked for, as the end's own are.
  int callsAtTheEnd = 0;
  Awaited([&] { ++callsAtTheEnd; });
  EXPECT_EQ(callsAtTheEnd, 1);
}

// How much of each pixel a line's glyphs cover, as the game's Text widget draws it, over the
// box around its ink.
struct LineInk {
  float At(int x, int y) const { return coverage[static_cast<size_t>(y * width + x)]; }

  int width = 0;
  int height = 0;
  std::vector<float> coverage;
};

LineInk InkOf(std::string_view line, float size, bool bold) {
  const Node node = Node::Create("Line");
  node.SetSize({700, 100});
  const Ref<Text> text = node.Add<Text>();
  text->style = {.size = size, .bold = bold, .overflow = Overflow::Spill, .readsTags = false};
  text->SetText(line);
  const Bitmap screen = CaptureScreen();
  node.DestroyNow();
  PixelRect ink{screen.Width(), screen.Height(), 0, 0};
  for (int y = 0; y < screen.Height(); ++y) {
    for (int x = 0; x < screen.Width(); ++x) {
      if (screen.At(x, y).r > 0) {
        ink = {std::min(ink.x, x), std::min(ink.y, y), std::max(ink.width, x), y};
      }
    }
  }
  LineInk found{ink.width - ink.x + 1, ink.height - ink.y + 1, {}};
  for (int y = ink.y; y <= ink.height; ++y) {
    for (int x = ink.x; x <= ink.width; ++x) {
      found.coverage.push_back(static_cast<float>(screen.At(x, y).r) / 255);
    }
  }
  return found;
}

// The first place where `ink` stands in `picture` in one colour over the background of each of
// its rows, which the pixel a little to its left shows: where the picture shows those glyphs.
std::optional<Vec2> Find(const Bitmap& picture, const LineInk& ink) {
  constexpr int kToBackground = 3;
  constexpr float kTolerance = 3;
  constexpr float kLeastContrast = 60;
  using Channels = std::array<float, 3>;
  const auto channels = [](Pixel pixel) {
    return Channels{static_cast<float>(pixel.r), static_cast<float>(pixel.g),
                    static_cast<float>(pixel.b)};
  };
  // The most covered pixel first, which tells the colour; most places fail at once.
  std::vector<std::pair<int, int>> order;
  for (int y = 0; y < ink.height; ++y) {
    for (int x = 0; x < ink.width; ++x) {
      order.emplace_back(x, y);
    }
  }
  std::ranges::stable_sort(order, std::greater{},
                           [&](auto at) { return ink.At(at.first, at.second); });
  const auto [firstX, firstY] = order.front();
  const float full = ink.At(firstX, firstY);
  for (int top = 0; top + ink.height <= picture.Height(); ++top) {
    for (int left = kToBackground; left + ink.width <= picture.Width(); ++left) {
      const auto background = [&](int y) {
        return channels(picture.At(left - kToBackground, top + y));
      };
      const Channels first = channels(picture.At(left + firstX, top + firstY));
      const Channels under = background(firstY);
      Channels colour;
      float contrast = 0;
      for (size_t c = 0; c < colour.size(); ++c) {
        colour[c] = (first[c] - (1 - full) * under[c]) / full;
        contrast = std::max(contrast, std::abs(colour[c] - under[c]));
      }
      const auto fits = [&](std::pair<int, int> at) {
        const float covered = ink.At(at.first, at.second);
        const Channels shown = channels(picture.At(left + at.first, top + at.second));
        const Channels behind = background(at.second);
        for (size_t c = 0; c < colour.size(); ++c) {
          if (std::abs(shown[c] - (covered * colour[c] + (1 - covered) * behind[c])) > kTolerance) {
            return false;
          }
        }
        return true;
      };
      if (contrast >= kLeastContrast && std::ranges::all_of(order, fits)) {
        return Vec2{static_cast<float>(left), static_cast<float>(top)};
      }
    }
  }
  return std::nullopt;
}

// The box as it is drawn without a display.
Bitmap PixelsOf(ErrorBox& box) {
  const Bitmap screen = Rasterise(box.Draw());
  Bitmap pixels(static_cast<int>(box.Size().x), static_cast<int>(box.Size().y));
  for (int y = 0; y < pixels.Height(); ++y) {
    std::copy_n(&screen.At(0, y), pixels.Width(), &pixels.At(0, y));
  }
  return pixels;
}

constexpr std::string_view kTitle = "星穹猎手无法启动";
constexpr std::string_view kReason = "原因：路径中有一项不是文件夹。";

std::string Explanation(std::string_view folder) {
  return fmt::format(
      "游戏无法写入：{0}\n{1}\n请检查这个位置的权限和磁盘空间，或在启动时用 --data（数据）或 "
      "--log（日志）另选一个位置。\n\nfilesystem error: cannot create directories: Not a "
      "directory [{0}]",
      folder, kReason);
}

TEST_F(WindowTest, TheErrorBoxWritesInTheGamesOwnGlyphs) {
  ErrorBox box(kTitle, Explanation("/home/player/.local/share/tavrel"), kCanvasSize);
  const Bitmap pixels = PixelsOf(box);
  const struct {
    std::string_view line;
    float size;
    bool bold;
  } kLines[] = {{kTitle, 30, true},
                {kReason, 24, false},
                {"filesystem error: cannot create directories: Not a", 24, false},
                {"确定", 28, true}};
  for (const auto& [line, size, bold] : kLines) {
    EXPECT_TRUE(Find(pixels, InkOf(line, size, bold))) << line;
  }
  // Other glyphs are told apart: the same line in bold, or with one character changed.
  EXPECT_FALSE(Find(pixels, InkOf(kReason, 24, true)));
  EXPECT_FALSE(Find(pixels, InkOf("原因：路径中有一项不是文件央。", 24, false)));
}

TEST_F(WindowTest, TheErrorBoxWrapsLongLinesAndShrinksItsTextOnlyOnASmallDesktop) {
  std::string folder = "/home/player";
  while (folder.size() < 300) {
    folder += "/a-folder-whose-name-goes-on";
  }
  const std::string text = Explanation(folder);
  const auto glyphs = [](std::string_view part) {
    return std::ranges::count_if(Utf8::Decode(part),
                                 [](char32_t code) { return code != U' ' && code != U'\n'; });
  };
  const auto letters = static_cast<size_t>(glyphs(kTitle) + glyphs(text) + glyphs("确定"));
  // The panel and the button, and then every glyph within the panel's padding.
  const auto expectAllWithin = [&](ErrorBox& box, Vec2 largest) {
    const Vec2 size = box.Size();
    EXPECT_LE(size.x, largest.x);
    EXPECT_LE(size.y, largest.y);
    const DrawList& list = box.Draw();
    ASSERT_EQ(list.quads.size(), 2 + letters);
    const Rect inside{{20, 20}, size - Vec2{20, 20}};
    const auto isWithin = [&](const Quad& quad) {
      return std::ranges::all_of(
          quad, [&](const Vertex& corner) { return inside.Contains(corner.position); });
    };
    EXPECT_TRUE(std::ranges::all_of(std::span(list.quads).subspan(2), isWithin));
  };

  ErrorBox roomy(kTitle, text, kCanvasSize);
  expectAllWithin(roomy, kCanvasSize);
  EXPECT_GT(roomy.Size().y, ErrorBox(kTitle, Explanation("/tmp/tavrel"), kCanvasSize).Size().y);
  EXPECT_TRUE(Find(PixelsOf(roomy), InkOf(kReason, 24, false)));

  constexpr Vec2 kSmallDesktop{600, 460};
  ErrorBox cramped(kTitle, text, kSmallDesktop);
  expectAllWithin(cramped, kSmallDesktop);
  EXPECT_FALSE(Find(PixelsOf(cramped), InkOf(kReason, 24, false)));
}

TEST_F(WindowTest, TheErrorBoxClosesOnAPressAndReleaseOnItsButtonAlone) {
  ErrorBox box(kTitle, Explanation("/tmp/tavrel"), kCanvasSize);
  const std::optional<Vec2> label = Find(PixelsOf(box), InkOf("确定", 28, true));
  ASSERT_TRUE(label);
  const Vec2 button = *label + Vec2{20, 10};
  const Vec2 beside{20, 20};
  box.Press(button);
  // The label sinks while the button is held, and rises again when the pointer leaves it.
  const Vec2 sunk = *label + Vec2{0, 2};
  EXPECT_EQ(Find(PixelsOf(box), InkOf("确定", 28, true)), sunk);
  box.Move(beside);
  EXPECT_EQ(Find(PixelsOf(box), InkOf("确定", 28, true)), label);
  EXPECT_FALSE(box.Release(beside));
  box.Press(beside);
  EXPECT_FALSE(box.Release(button));
  box.Press(button);
  EXPECT_TRUE(box.Release(button));
}

TEST_F(WindowTest, WithoutADisplayTheErrorBoxReturnsAtOnce) {
  // A driver that shows nothing opens a window that nobody could close.
  for (const char* driver : {"dummy", "x11"}) {
    setenv("SDL_VIDEODRIVER", driver, 1);
    unsetenv("DISPLAY");
    EXPECT_FALSE(ShowErrorBox(std::string(kTitle), "没有显示器")) << driver;
  }
}

}  // namespace
}  // namespace Engine
