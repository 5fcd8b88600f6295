#include "field_test.h"

namespace ZoHotfix {
namespace {

constexpr int64_t kSecond = 10'000'000;
// Straight down the middle, for about nine seconds at a speed of 100.
constexpr int kLane = 3;

using TargetsTest = FieldTest;

PlaneData Scheduled(const std::string& id, int64_t startTime, int planeId = 1) {
  return {.PlaneId = planeId,
          .PlaneTemplate = "Templates/Plane/2",
          .RouteId = kLane,
          .Speed = 100,
          .StartTime = startTime,
          .ObjectId = id};
}

TEST_F(TargetsTest, PlanesEnterByTheGroupsClockAndLeaveAtTheirRoutesEnd) {
  Push(Actor_NewPlaneGroup{.ServerTime = 50 * kSecond,
                           .PlaneDatas = {Scheduled("late", 0), Scheduled("next", 52 * kSecond)}});
  Wait(0.1);
  EXPECT_TRUE(Target("late"));
  Push(Actor_NewPlaneGroup{.ServerTime = 49 * kSecond});
  Wait(2.7);
  EXPECT_FALSE(Target("next"));
  Wait(0.4);
  ASSERT_TRUE(Target("next"));

  // Twelve design units a step of 0.05 s.
  const float before = Target("late")->Position().y;
  Wait(1);
  EXPECT_NEAR(before - Target("late")->Position().y, 240 * 0.006944f, 0.01);
  Wait(5.2);
  EXPECT_FALSE(Target("late"));
  EXPECT_TRUE(Target("next"));
}

TEST_F(TargetsTest, OnlySmallPlanesTurnAlongTheirRoute) {
  constexpr int kRightwards = 12;
  const auto small = Spawn("small", "25", {.RouteId = kRightwards, .Speed = 100, .Level = 29});
  const auto large = Spawn("large", "30", {.RouteId = kRightwards, .Speed = 100, .Level = 30});
  Wait(0.3);
  // Nose down at rest, so a little more than a quarter turn points it right and upwards.
  EXPECT_NEAR(small->Image.WorldRotation(), 120, 15);
  EXPECT_EQ(large->Image.WorldRotation(), 0);
}

TEST_F(TargetsTest, EveryRouteBeginsAndEndsOffTheScreen) {
  const RouteBook book;
  for (int id = 1; id <= 25; ++id) {
    const auto route = book.RouteOf({.RouteId = id}).value();
    EXPECT_FALSE(kCanvas.Contains(ToCanvas(route.front().position) * 0.92f)) << id;
    EXPECT_FALSE(kCanvas.Contains(ToCanvas(route.back().position) * 0.92f)) << id;
  }
}

TEST_F(TargetsTest, TheSkyCoversTheScreenThroughAWholeTurnOfItsTiles) {
  for (int second = 0; second < 150; ++second) {
    float covered = 0;
    for (const Node tile : Find("MoveParGo").Children()) {
      covered += std::max(0.0f, tile.CanvasRect().Intersection(kCanvas).Size().y);
    }
    ASSERT_GE(covered, kCanvasSize.y) << second;
    Wait(1);
  }
}

TEST_F(TargetsTest, BadPlanesAreLoggedOrMadeTheBestOf) {
  EXPECT_FALSE(Spawn("lost", "2", {.RouteId = 999}));
  EXPECT_TRUE(Logged("线路：999不存在"));
  EXPECT_FALSE(Spawn("unknown", "none"));
  EXPECT_TRUE(Logged("飞机模型不存在    Templates/Plane/none"));

  const auto first = Spawn("twice", "2");
  EXPECT_EQ(Spawn("twice", "3"), first);

  EXPECT_TRUE(Spawn("stalled", "2", {.RouteId = kLane, .Speed = 0}));
  Wait(10);
  EXPECT_FALSE(Target("stalled"));
}

TEST_F(TargetsTest, AFreezeStopsAndPostponesAllButTheFreezeProof) {
  Push(Actor_NewPlaneGroup{
      .PlaneDatas = {Scheduled("live", 0), Scheduled("proof", 0, 201), Scheduled("due", kSecond)}});
  Wait(0.5);
  // Longer than 32 bits of ticks.
  Planes().StartBingDong(300);
  Push(Actor_PlaneClear{});
  const Vec2 frozenAt = Target("live")->Position();
  Wait(2);
  EXPECT_FALSE(Target("proof")) << "it rushed out";
  Wait(297);
  EXPECT_EQ(Target("live")->Position(), frozenAt);
  EXPECT_FALSE(Target("due"));

  Wait(2);
  EXPECT_NEAR(frozenAt.y - Target("live")->Position().y, 1.7, 0.2) << "at its usual pace";
  EXPECT_TRUE(Target("due"));
  EXPECT_THAT(Server().Received<Actor_AyncSkill>(),
              testing::ElementsAre(Actor_AyncSkill{.SkillId = 102, .SkillState = 1}));
}

TEST_F(TargetsTest, AReclaimedTargetsRecordCannotRemoveItsSuccessor) {
  constexpr int kPoolSize = 10;
  const Node oldest = Spawn("0", "120")->Go;
  for (int i = 1; i <= kPoolSize; ++i) {
    Spawn(std::to_string(i), "120");
  }
  ASSERT_EQ(Target("10")->Go, oldest);
  EXPECT_EQ(Planes().LiveTargets().Count(), kPoolSize);

  Push(Actor_AttackMonster{.IsOneKill = true, .PlaneObjectId = "0", .UserId = OwnId()});
  EXPECT_TRUE(Target("10"));
  EXPECT_TRUE(oldest.IsActive());
}

TEST_F(TargetsTest, OverlappingHitsLeaveABlackHoleAtTheSizeOfItsVerdict) {
  const auto hole = Spawn("hole", "heidong1", {.PlaneId = 500});
  for (int i = 0; i < 10; ++i) {
    hole->OnCollider2D();
    Wait(0.03);
  }
  Push(Actor_AttackMonster{.BossActionPercent = 0.25, .PlaneObjectId = "hole"});
  Wait(0.2);
  EXPECT_FLOAT_EQ(hole->Go.Scale().x, 1.75f);
  EXPECT_FLOAT_EQ(hole->Go.Find("Open/Boss").Opacity(), 0.75f);
  EXPECT_FLOAT_EQ(hole->Go.Find("Open/Name").Opacity(), 0.25f);
}

}  // namespace
}  // namespace ZoHotfix
