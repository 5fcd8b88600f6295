#include <csignal>
#include <cstdlib>

#include "engine/scene/node.h"
#include "engine/window/desktop_window.h"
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
