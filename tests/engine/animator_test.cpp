/*
 * Checks that an animator poses a model's parts relative to their rest pose: position keys are
 * added to it and scale keys multiply it. A prototype with three one-second clips is cloned for
 * each test, which then moves time on with Wait or RunFrames and reads the pose back. Expected
 * numbers follow from the rest at x = 10 and the time within the clip.
 */
#include "engine/motion/animator.h"

#include "support/engine_test.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The part rests at x = 10. In a second "idle" moves it by 100; "die" doubles it, then hides it.
Node MakeModel(const std::string& part) {
  const auto set = MakeRef<ClipSet>();
  set->clips["idle"] = {1, {{part, ClipProperty::Position, {{0, {0}}, {1, {100}}}}}};
  // A single key holds for the whole clip: x stays at 10 - 5 = 5.
  set->clips["flinch"] = {1, {{part, ClipProperty::Position, {{0, {-5}}}}}};
  set->clips["die"] = {1,
                       {{part, ClipProperty::Scale, {{0, {1, 1}}, {1, {2, 2}}}},
                        {part, ClipProperty::Visible, {{0, {1}}, {1, {0}}}}}};
  const Node model = Node::CreatePrototype("model");
  Node::Create(part, model).SetLocalPosition({10, 0});
  model.Add<Animator>(set, "idle");
  return model;
}

class AnimatorTest : public Testing::EngineTest {
 protected:
  static float X(Node of, const char* part = "Body") { return of.Find(part).LocalPosition().x; }

  // Declared before body and animator, which are initialized from it.
  const Node model = MakeModel("Body").Clone();
  const Node body = model.Find("Body");
  const Ref<Animator> animator = model.Get<Animator>();
  int completions = 0;
};

TEST_F(AnimatorTest, TheInitialClipLoopsOnWhileHidden) {
  Wait(1.25);
  EXPECT_FLOAT_EQ(X(model), 35);
  model.Hide();
  Wait(2.25);
  model.Show();
  // Time ran on while hidden: 1.25 + 2.25 = 3.5 s, half way through a loop, so 10 + 50. Show
  // applies it without waiting for a frame.
  EXPECT_FLOAT_EQ(X(model), 60);
  Wait(0.1);
  EXPECT_FLOAT_EQ(X(model), 70);
}

TEST_F(AnimatorTest, AClipReplacesTheLastFromTheRestPoseAndHoldsItsEnd) {
  Wait(0.5);
  animator->Play("die", Loop::Once).OnComplete([&] { ++completions; });
  Wait(0.5);
  // "die" has no position keys, so x falls back from idle's 60 to the rest at 10.
  EXPECT_EQ(X(model), 10);
  EXPECT_EQ(body.Scale(), (Vec2{1.5f, 1.5f}));
  EXPECT_TRUE(body.IsActive());
  Wait(3);
  EXPECT_FALSE(body.IsActive());
  EXPECT_EQ(completions, 1);

  animator->Play("idle", Loop::Forever);
  EXPECT_TRUE(body.IsActive());
  EXPECT_EQ(body.Scale(), (Vec2{1, 1}));
}

TEST_F(AnimatorTest, CompletesWhileHiddenButNotWhenReplaced) {
  model.Hide();
  animator->Play("die", Loop::Once).OnComplete([&] { ++completions; });
  Wait(0.5);
  animator->Play("flinch", Loop::Once).OnComplete([&] { animator->Play("idle", Loop::Forever); });
  // Stops just short of flinch's one second; the next RunFrames crosses it.
  Wait(0.99);
  EXPECT_EQ(animator->CurrentClip(), "flinch");
  RunFrames();
  EXPECT_EQ(animator->CurrentClip(), "idle");
  EXPECT_EQ(completions, 0);
}

TEST_F(AnimatorTest, NeitherAHigherTrackNorACloneMistakesAPoseForRest) {
  Wait(0.5);
  const Node clone = model.Clone();
  animator->Play("flinch", Loop::Once, 1);
  Wait(0.25);
  // Rest 10 - 5, where taking idle's pose at 0.5 s for rest would give 60 - 5 = 55. The clone
  // likewise starts idle anew from 10.
  EXPECT_EQ(X(model), 5);
  EXPECT_FLOAT_EQ(X(clone), 35);
}

TEST_F(AnimatorTest, AnUnknownClipIsAnErrorThatChangesNothing) {
  animator->Play("dance", Loop::Once).OnComplete([&] { ++completions; });
  Wait(2);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("dance")));
  EXPECT_EQ(animator->CurrentClip(), "idle");
  EXPECT_EQ(completions, 0);
}

TEST_F(AnimatorTest, ExchangingTheModelKeepsOtherChildren) {
  const Node badge = Node::Create("KO", model);
  animator->SetModel(MakeModel("Wing"));
  animator->SetModel(MakeModel("Tail"));
  Wait(0.5);
  // Wing is gone, and the new part stands ahead of the badge, which no SetModel brought.
  EXPECT_THAT(model.Children(), ElementsAre(model.Find("Tail"), badge));
  EXPECT_FLOAT_EQ(X(model, "Tail"), 60);
}

}  // namespace
}  // namespace Engine
