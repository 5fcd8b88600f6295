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
