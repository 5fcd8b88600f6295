#include <csignal>
#include <cstdlib>

#include "engine/scene/node.h"
#include "engine/window/desktop_window.h"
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

// Runs a second of frames that take `work` each, presenting as `present` says, and counts them.
template <class Present>
int FramesInASecond(FramePacer::Clock::duration work, Present present) {
  FramePacer pacer;
  const FramePacer::Clock::time_point begin;
  FramePacer::Clock::time_point now = begin;
  int frames = 0;
  while (true) {
    now = pacer.NextStart(now, kRefresh);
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

  // With vsync, presenting waits for the next refresh, a little late now and then; the pacer
  // must not add a wait that makes a frame miss its refresh.
  int late = 0;
  const auto waitsForTheRefresh = [&](FramePacer::Clock::time_point now) {
    const auto refreshes = now.time_since_epoch() / kRefresh + 1;
    return FramePacer::Clock::time_point(refreshes * kRefresh + (++late % 3 == 0 ? 300us : 0us));
  };
  EXPECT_EQ(FramesInASecond(5ms, waitsForTheRefresh), 60);
}

struct Terminator : Behaviour {
  void OnStart() override { std::raise(SIGTERM); }
  void OnQuit() override { ++quits; }

  int quits = 0;
};

TEST_F(WindowTest, ASignalEndsTheLoopAndIsReportedAsAQuit) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  DesktopWindow window("Test");
  const Ref<Terminator> terminator = Node::Create("Game").Add<Terminator>();
  window.Run();
  EXPECT_EQ(terminator->quits, 1);
}

}  // namespace
}  // namespace Engine
