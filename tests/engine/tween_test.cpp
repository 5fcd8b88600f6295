/*
 * Checks that tweens move values along their curves, end on the right frame and call back only
 * while they live. Each test starts tweens on the fixture's nodes, runs the engine's clock with
 * Wait and compares values part of the way with hand-worked ones. The clock makes 100 frames a
 * second, so a recorded frame number is a time in hundredths of a second. Tweens without an ease
 * of their own follow out-quad, which has covered 0.75 of the way at half time.
 */
#include "engine/motion/tween.h"

#include "engine/clock.h"
#include "support/engine_test.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

MATCHER_P2(IsAt, x, y, "") {
  *result_listener << "at " << arg.x << ", " << arg.y;
  return std::abs(arg.x - x) < 0.01 && std::abs(arg.y - y) < 0.01;
}

struct Blank : Graphic {
  void Draw(Painter&, const PlacedGraphic&) override {}
};

class TweenTest : public Testing::EngineTest {
 protected:
  // Gives a callback that records the frame it runs on, so one list shows whether, when and how
  // often callbacks ran.
  Action NoteFrame() {
    return [this] { frames.push_back(Clock::FrameCount()); };
  }

  // Declared before the node that hangs below it, since members are initialized in this order.
  // Hiding, killing or destroying the parent is how the tests reach the node from above.
  const Node parent = Node::Create("parent");
  const Node node = Node::Create("node", parent);
  std::vector<int64_t> frames;
};

TEST(EaseTest, CurvesPassThroughTheirKnownPoints) {
  const std::pair<const char*, float> atAQuarter[] = {
      {"linear", 0.25f},        {"in-quad", 0.0625f},  {"out-quad", 0.4375f},
      {"in-out-quad", 0.125f},  {"in-expo", 0.0055f},  {"out-expo", 0.8232f},
      {"in-out-expo", 0.0156f}, {"in-circ", 0.0318f},  {"out-circ", 0.6614f},
      {"in-out-circ", 0.067f},  {"out-back", 0.8174f},
  };
  for (const auto& [name, value] : atAQuarter) {
    EXPECT_NEAR(ApplyEase(ParseEase(name).value(), 0.25f), value, 1e-4) << name;
  }
  EXPECT_EQ(ParseEase("in-out-circ"), Ease::InOutCirc);
  EXPECT_EQ(ApplyEase(Ease::InOutQuad, 0.75f), 0.875f);
  // The curve 1 - 2^(-10t) gives only about 0.999 at its end, so the end must be set to exactly 1.
  EXPECT_EQ(ApplyEase(Ease::OutExpo, 1), 1);
}

TEST_F(TweenTest, ReadsItsStartAfterTheDelayAndRunsWhileHidden) {
  const Tween rise = Tween::MoveY(node, 120, 2).Delayed(1).OnComplete(NoteFrame());
  parent.Hide();
  Wait(0.5);
  node.SetLocalPosition({7, 40});
  Wait(1.5);
  // One of the two seconds has passed since the delay: 40 + 0.75 * 80 = 100. The start is the 40
  // set during the delay, and x keeps its 7 because the tween drives y alone.
  EXPECT_THAT(node.LocalPosition(), IsAt(7, 100));
  Wait(2);
  EXPECT_EQ(node.LocalPosition(), (Vec2{7, 120}));
  EXPECT_THAT(frames, ElementsAre(300));
  EXPECT_FALSE(rise.IsActive());
}

TEST_F(TweenTest, DrivesEachKindOfValue) {
  parent.SetLocalPosition({100, 0});
  node.SetRotation(10);
  const Ref<Blank> graphic = node.Add<Blank>();
  float number = 0;
  Tween::MoveInWorld(node, {3, 1}, 1);
  Tween::Scale(node, 3, 1);
  Tween::RotateBy(node, 720, 1);
  Tween::Tint(graphic, kBlack, 1);
  Tween::Fade(graphic, 0, 1);
  Tween::Opacity(node, 0, 1);
  Tween::Number(node, 4, 8, 1, [&](float value) { number = value; });
  Wait(0.5);

  // A world unit is 100 local ones here, so the target {3, 1} lies at {200, 100} below a parent at
  // {100, 0}, and 0.75 of that is {150, 75}. The rotation adds 0.75 * 720 to the 10 it began with.
  EXPECT_THAT(node.LocalPosition(), IsAt(150, 75));
  EXPECT_THAT(node.Scale(), IsAt(2.5, 2.5));
  EXPECT_FLOAT_EQ(node.Rotation(), 550);
  EXPECT_EQ(graphic->color, (Color{0.25f, 0.25f, 0.25f, 0.25f}));
  EXPECT_FLOAT_EQ(node.Opacity(), 0.25f);
  EXPECT_FLOAT_EQ(number, 7);
}

TEST_F(TweenTest, APathIsTravelledAtOneSpeed) {
  // The path is 3 + 1 = 4 long, so half the time reaches 2 and 0.9 of it reaches 3.6, which is 0.6
  // into the second leg. The repeated last point makes a leg of no length, which must not upset
  // the division.
  Tween::Path(node, {{0, 0}, {0, 3}, {1, 3}, {1, 3}}, 1).Eased(Ease::Linear);
  Wait(0.5);
  EXPECT_THAT(node.WorldPosition(), IsAt(0, 2));
  Wait(0.4);
  EXPECT_THAT(node.WorldPosition(), IsAt(0.6, 3));
  Wait(0.1);
  EXPECT_THAT(node.WorldPosition(), IsAt(1, 3));
}

TEST_F(TweenTest, OverlappingShakesLeaveTheNodeWhereItWas) {
  node.SetLocalPosition({5, 5});
  Tween::ShakePosition(node, 4, 0.2);
  Wait(0.07);
  EXPECT_GT((node.LocalPosition() - Vec2{5, 5}).Length(), 2);
  // Starts while the first shake holds the node away from its place; taking that position as the
  // one to return to would leave the node displaced.
  Tween::ShakePosition(node, 4, 0.2);
  Wait(0.3);
  EXPECT_THAT(node.LocalPosition(), IsAt(5, 5));
}

TEST_F(TweenTest, LoopsRestartAndCompleteEndsEvenAnEndlessOne) {
  Tween::MoveX(node, 10, 0.1).Eased(Ease::Linear).Loops(3).OnComplete(NoteFrame());
  const Tween spin = Tween::Rotate(node, 90, 0.2).Loops(kForever).OnComplete(NoteFrame());
  // A round of no length, repeated for ever, must not keep a frame from ending.
  Tween::Opacity(node, 0, 0).Loops(kForever);
  Wait(0.24);
  EXPECT_THAT(node.LocalPosition(), IsAt(4, 0));
  Wait(0.81);
  // Ends the spin at frame 105, and the second call must not run its callback again.
  spin.Complete();
  spin.Complete();
  EXPECT_EQ(node.Rotation(), 90);
  EXPECT_THAT(frames, ElementsAre(30, 105));
}

TEST_F(TweenTest, ASequenceLaysItsStepsOnOneTimeline) {
  Sequence(node)
      .Then(Tween::MoveX(node, 100, 1).Eased(Ease::Linear))
      .At(0.5, Tween::MoveY(node, 0, 0.5).Eased(Ease::Linear))
      .With(Tween::MoveY(node, 30, 0.5).OnComplete(NoteFrame()))
      .Wait(0.2)
      .Call(NoteFrame())
      .Loops(2)
      .OnComplete(NoteFrame());
  // With starts its step at 0 beside the Then step, not at 0.5 beside the At step. So y rises to
  // 30 by 0.5 and is back at 0 by 1, and x and y are at 75 and 15 now. A round lasts 1.2 with its
  // wait, so 1.95 shows the same place in the second round.
  Wait(0.75);
  EXPECT_THAT(node.LocalPosition(), IsAt(75, 15));
  Wait(1.2);
  EXPECT_THAT(node.LocalPosition(), IsAt(75, 15));
  Wait(1);
  EXPECT_THAT(frames, ElementsAre(50, 120, 170, 240, 240));
}

TEST_F(TweenTest, EndsSilentlyWhenKilledOrWhenItsNodeGoes) {
  const Node other = Node::Create("other");
  const Node doomed = Node::Create("doomed");
  const Tween killed = Tween::MoveY(other, 9, 1).OnComplete(NoteFrame());
  // The sequence belongs to node although it moves other, so killing everything below parent must
  // end it.
  const Tween below = Sequence(node).Then(Tween::MoveY(other, 9, 1)).Call(NoteFrame());
  Tween::MoveX(doomed, 9, 1).OnComplete(NoteFrame());
  killed.Kill();
  Tween::KillAll(parent);
  doomed.Destroy();
  EXPECT_FALSE(below.IsActive());
  RunFrames();

  // These take over the slots of the dead, which the old handles must not reach.
  for (int i = 0; i < 5; ++i) {
    Tween::MoveX(node, 9, 1).OnComplete(NoteFrame());
  }
  killed.Kill();
  below.Complete();
  Wait(2);
  EXPECT_THAT(frames, ElementsAre(101, 101, 101, 101, 101));
  EXPECT_EQ(other.LocalPosition(), Vec2());
}

TEST_F(TweenTest, CallbacksMayStartKillAndThrow) {
  Tween victim;
  // The victim is due on the same frame as this callback, which kills it first, so its own
  // callback must stay silent. The hundred new sequences make the set of tweens grow while it is
  // being run, and the exception must end up in the log without stopping the rest.
  Tween::Scale(node, 2, 0.1).OnComplete([&] {
    victim.Kill();
    for (int i = 0; i < 100; ++i) {
      Sequence(node).Then(Tween::Scale(node, 1, 0.1));
    }
    throw std::runtime_error("jammed");
  });
  victim = Tween::MoveX(node, 1, 0.1).OnComplete(NoteFrame());
  // The first call destroys the sequence's own node, so the second, due at the same moment, must
  // not run.
  Sequence(parent).Wait(0.3).Call([&] { parent.DestroyNow(); }).Call(NoteFrame());

  Wait(0.2);
  EXPECT_EQ(node.Scale(), (Vec2{1, 1}));
  Wait(0.2);
  EXPECT_THAT(frames, ElementsAre());
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("jammed")));
}

}  // namespace
}  // namespace Engine
