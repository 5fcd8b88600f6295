/*
 * Follows a world boss round through the battle itself: the firing lock at its start, the boss's
 * hit points, the ChangeBossRound events and what the rank window says afterwards. The fixture's
 * listener gathers the events in order, true for a start and false for an end, and tests compare
 * the whole sequence. Other tests push attack results by hand, to time a companion's blow or to
 * leave work pending when the connection drops. Timing carries much of the meaning here, as
 * several checks look at the moment before a delayed effect and again after it.
 */
#include "standin/features/bosses.h"

#include "battle/model/world_boss_component.h"
#include "field_test.h"
#include "ui/window/open.h"

namespace ZoHotfix {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class BossesTest : public FieldTest {
 protected:
  void SetUp() override {
    // The base logs in, enters the battle and empties the sky first, so the listener hears only
    // what the test itself sets off.
    FieldTest::SetUp();
    Listen(Msg::ChangeBossRound, [this](bool isOn) { rounds.push_back(isOn); });
  }

  static WorldBossComponent& Boss() { return *WorldBossComponent::Instance(); }

  std::vector<bool> rounds;
};

TEST_F(BossesTest, ABrokenBlackHoleLeadsToARoundThatEndsWithTheBossesDeath) {
  const std::string hole = Server::DealBlackHole(Me(), 2);
  Wait(5);
  Publish(Msg::AutoAttackChange, true);
  ASSERT_TRUE(WaitUntil(
      [&] {
        // The plane is put back under the hole at each poll, because the hole moves and the
        // automatic fire would otherwise miss it. CanFire turning false is the sign that the hole
        // broke and the round is about to open.
        PlayerComponent::Instance()->PlayerObj.SetWorldPosition({Target(hole)->Position().x, -1});
        return !Trigger().CanFire;
      },
      30));
  EXPECT_THAT(Guns().BulletObjects, IsEmpty());
  EXPECT_EQ(Boss().BossId, 1001);
  EXPECT_NEAR(Boss().TotalCountDownTime, 7'200, 1);

  Wait(4.1);
  EXPECT_FALSE(Target(hole));
  EXPECT_THAT(rounds, ElementsAre(true));
  EXPECT_TRUE(IsShown("BossParGo"));

  // From a corner, only bullets that home reach the boss.
  Boss().IsInBoss = true;
  PlayerComponent::Instance()->PlayerObj.SetWorldPosition({3.1f, -4});
  // A round left alone ends between 63.5 and 65.5 seconds after its start, as the next test shows.
  // Here 4.1 + 58 gives about 62 seconds, so the second event has to come before a round could run
  // out, and the zero hit points confirm the death.
  ASSERT_TRUE(WaitUntil([this] { return rounds.size() == 2; }, 58));
  EXPECT_EQ(Boss().CurrentHp, 0);
  EXPECT_TRUE(IsShown("MoveParGo"));

  // The ranks name the one who landed the blow.
  while (IsWindowOpen(WinEnum::Win_Get)) {
    Wait(0.2);
    Tap("Window_Get/Mask");
  }
  OpenWindow(WinEnum::Win_Rank);
  Wait(0.2);
  TapAndWait("Window_Rank/BtnOnKeyGet/WorldBossBtn");
  Tap("Window_Rank/RankBoss/List/Next");
  EXPECT_TRUE(IsShown("Window_Rank/RankBoss/List/1001/Dead"));
  EXPECT_EQ(TextOf("Window_Rank/RankBoss/Kill/Name"), Me().profile.NickName);
}

TEST_F(BossesTest, ABossThatNobodyFightsHasFledWhenItsRoundEnds) {
  Server::StartWorldBoss(Me(), 1);
  Wait(10);
  // The sky was emptied and kept quiet, so the first live target is the boss.
  const Ref<Plane> boss = Planes().LiveTargets().All().at(0);
  Wait(53.5);
  // At 63.5 seconds the boss is already high up on its way out, but the round has yet to end.
  EXPECT_GT(boss->Position().y, 9);
  Wait(2);
  EXPECT_THAT(rounds, ElementsAre(true, false));

  // The ranks say that it has come this period, and fled.
  OpenWindow(WinEnum::Win_Rank);
  Wait(0.2);
  TapAndWait("Window_Rank/BtnOnKeyGet/WorldBossBtn");
  EXPECT_EQ(TextOf("Window_Rank/RankBoss/List/1000/Time"), "该BOSS已经逃跑!");
  EXPECT_TRUE(IsShown("Window_Rank/RankBoss/List/1000/Run"));
  EXPECT_NE(TextOf("Window_Rank/RankBoss/List/1000/Hp/Value"), "100.00%");
}

TEST_F(BossesTest, HitPointsKeepAllTheirBitsAndAnUnreadableTimeLeavesFiringOn) {
  // Too large for 32 bits, and a float of this size moves in steps of 1024, so kHp - 1 survives
  // only if the value stays a 64-bit integer throughout.
  constexpr int64_t kHp = 9'000'000'000;
  Push(Actor_AttackMonster{
      .MonsterId = 1002, .MonsterHp = kHp, .MonsterVariationHp = kHp, .TotalRunTime = "soon"});
  EXPECT_FALSE(Trigger().CanFire);
  Push(Actor_WorldBossHpUpdate{.BossId = 1002, .CurrentHp = kHp - 1, .MaxHp = kHp});
  // Boss 1002 is up, so an update for boss 1000 must not overwrite its hit points with 1.
  Push(Actor_WorldBossHpUpdate{.BossId = 1000, .CurrentHp = 1, .MaxHp = 1});
  Wait(4);
  EXPECT_EQ(Boss().CurrentHp, kHp - 1);
  EXPECT_TRUE(Trigger().CanFire);
}

TEST_F(BossesTest, ACompanionClearsTheSmallPlanesWhenItsBlowLands) {
  Spawn("helper", "special2", {.PlaneId = 504});
  // Levels 99 and 100 sit on either side of the limit: the first is cleared and the second stays.
  Spawn("small", "90", {.Level = 99});
  Spawn("large", "100", {.Level = 100});
  Push(Actor_AttackMonster{.IsOneKill = true, .Gold = 12'000, .PlaneObjectId = "helper"});
  EXPECT_FALSE(Target("helper"));
  EXPECT_TRUE(IsShown("boss2effect"));
  // The helper leaves and its effect starts at once, while the small plane lives until the blow
  // lands within the next 1.3 seconds.
  EXPECT_TRUE(Target("small"));
  Wait(1.3);
  EXPECT_FALSE(Target("small"));
  EXPECT_TRUE(Target("large"));
}

TEST_F(BossesTest, NothingOfABattleThatLostItsConnectionReachesTheNext) {
  Spawn("helper", "special1", {.PlaneId = 503});
  Spawn("left behind", "2");
  Publish(Msg::AutoAttackChange, true);
  Trigger().StartQiShe(30);
  Wait(0.1);
  Server::StartWorldBoss(Me(), 1);
  // This blow and the round's opening are both still pending when the line drops a moment later.
  Push(Actor_AttackMonster{.IsOneKill = true, .PlaneObjectId = "helper"});
  Server().DropConnections();
  Wait(0.1);
  NavigateTo(ScreenViewEnum::Login);
  EXPECT_FALSE(IsShown("player1"));
  // Longer than the round's opening and the companion's blow take, so a callback left over from
  // the old battle would have run by now.
  Wait(5);
  EXPECT_THAT(rounds, testing::Not(testing::Contains(true)));
  EXPECT_FALSE(IsWindowOpen(WinEnum::Win_SpecialGet));

  LogIn();
  Enter();
  EXPECT_FALSE(Target("left behind"));
  EXPECT_EQ(Boss().BossId, 0);
  EXPECT_THAT(Guns().BulletObjects, IsEmpty());
  EmptyTheSky();
  ShootOnce();
  // Exactly one bullet shows that neither the automatic fire nor the 30 second salvo skill carried
  // over.
  EXPECT_EQ(Guns().BulletObjects.size(), 1);
}

class NoVipTest : public FieldTest {
 protected:
  // SetUp logs in with this name, so it has to be set in the constructor.
  NoVipTest() { account = "pilot"; }
};

TEST_F(NoVipTest, BulletsPassThroughABlackHoleAboveThePlayersLevel) {
  Spawn("hole", "heidong3", {.PlaneId = 502});
  EXPECT_TRUE(IsShown("hole/UnOpen"));
  ShootOnce();
  // The bullet had time to reach the centre, yet no hit was reported for the unopened hole.
  EXPECT_THAT(Server().Received<Actor_AttackMonster>(), IsEmpty());

  UserComponent::Instance()->IsShowBoss = false;
  EXPECT_FALSE(Spawn("unwanted", "heidong1", {.PlaneId = 500}));
}

}  // namespace
}  // namespace ZoHotfix
