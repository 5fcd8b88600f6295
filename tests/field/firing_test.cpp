/*
 * Follows a shot from the finger or the automatic fire through the bullet and the hit message to
 * the gold counter, with the server's answers delayed, refused or pushed by hand. ShownGold is the
 * client's own count, which drops as soon as a hit is sent, while Me() holds the server's, so the
 * two can be compared only when no bullet or answer is under way. The sky stays empty unless a
 * test puts a target in it or enters again from the lobby, which starts a battle with planes of
 * its own. Further tests cover the pace and cap of the fire, the skins, the partner and running
 * out of gold.
 */
#include <ranges>
#include <set>

#include "engine/socket/reachability.h"
#include "engine/widgets/image.h"
#include "field_test.h"
#include "proto/game/weapons.h"
#include "standin/features/weapons.h"

namespace ZoHotfix {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using FiringTest = FieldTest;

TEST_F(FiringTest, AHitCostsTheStakeAtOnceAndAKillPays) {
  // Level 1 falls to every hit.
  const std::string id = Server::Deal(Me(), {{.model = "2", .level = 1}}).front();
  const int64_t gold = ShownGold();
  // Shared, as the listener outlives the test's body.
  const auto activityExp = std::make_shared<std::vector<int64_t>>();
  Listen(Msg::C2C_UpdateNewUserActivityExp,
         [activityExp](int64_t exp) { activityExp->push_back(exp); });
  // With the answer a second late, the stake can be seen leaving before the prize arrives: gold
  // falls by 1000 at the hit, and the +1000 of the kill later brings it back to where it began.
  Server().Delay<Actor_AttackMonster>(1);
  Wait(0.2);
  ShootOnce();
  EXPECT_THAT(Server().Received<Actor_AttackMonster>(),
              ElementsAre(Actor_AttackMonster{.PlaneObjectId = id}));
  EXPECT_EQ(ShownGold(), gold - kStake);
  // The new players' activity earns the stake as experience.
  EXPECT_THAT(*activityExp, ElementsAre(kStake));
  // The bullet is used up by the hit itself and does not wait for the answer.
  EXPECT_THAT(Guns().BulletObjects, IsEmpty());
  EXPECT_EQ(TextOf(id + "/Image/Level/Value"), "Lv1");

  Wait(1);
  EXPECT_FALSE(Target(id));
  EXPECT_EQ(TextOf("shuzi/Text"), "+1000");
  EXPECT_EQ(ShownGold(), gold);
}

TEST_F(FiringTest, TheSkyIsBusyAtOnceAndPlayLeavesBothSidesWithTheSameGold) {
  // The fixture silenced the first battle, so a fresh one is entered to get a busy sky.
  NavigateTo(ScreenViewEnum::Lobby);
  Enter();
  EXPECT_GE(std::ranges::count_if(
                Planes().LiveTargets().All(),
                [](const auto& plane) { return kCanvas.Contains(plane->Go.CanvasPosition()); }),
            8);
  const int64_t gold = ShownGold();
  Publish(Msg::AutoAttackChange, true);
  Wait(25);
  Publish(Msg::AutoAttackChange, false);
  // A bullet still in flight could hit after the messages are counted and upset the comparison of
  // the two gold counts.
  Guns().ClearAllBullet();
  Wait(0.2);
  const auto hits = std::ssize(Server().Received<Actor_AttackMonster>());
  EXPECT_GT(hits, 50);
  // Stakes alone would leave gold - hits * 1000; anything above that was paid for kills.
  EXPECT_GT(ShownGold(), gold - hits * kStake);
  EXPECT_EQ(ShownGold(), Me().Count(Server::kGold));
}

TEST_F(FiringTest, AfterALostLineTheAutomaticFireStopsAndNothingIsSent) {
  NavigateTo(ScreenViewEnum::Lobby);
  Enter();
  Publish(Msg::AutoAttackChange, true);
  Wait(3);
  SetInternetReachability(Reachability::None);
  ASSERT_TRUE(WaitUntil([&] { return !DialogText().empty(); }, 30));
  // Yields a live view of the bullet ids, so the ids are copied into a set before time moves on.
  const auto flying = [] { return Guns().BulletObjects | std::views::keys; };
  const std::set<std::string> before(flying().begin(), flying().end());
  // Drops what the loss itself raised, so that the second call reports the ten seconds after it
  // and nothing earlier.
  TakeExceptions();
  Wait(10);
  EXPECT_THAT(TakeExceptions(), IsEmpty()) << "a hit sent on the closed line";
  // Old bullets may still fly; what must not appear is an id that was missing when the dialog
  // opened.
  for (const std::string& bullet : flying()) {
    EXPECT_TRUE(before.contains(bullet)) << "fired after the line was lost";
  }
  EXPECT_EQ(DialogText(), "<color=#C92E14>与服务器断开链接, 请重新登陆</color>");
  // The reachability is set by a free function and not held by the fixture, so the test puts it
  // back for the ones that follow.
  SetInternetReachability(Reachability::LocalNetwork);
}

TEST_F(FiringTest, ThePrizeGrowsWithTheLevel) {
  const struct {
    int level;
    std::string skin;
    // The pairs 10 and 11, and 79 and 80, stand on the two sides of each change of effect. A
    // skin's id is appended to the effect's name, as in bossjinbi1001. The gold is beyond 32 bits
    // and must be shown in full.
    std::string effect;
  } cases[] = {{10, "", "shuzi"},
               {11, "", "xiaobossjinbi"},
               {79, "", "xiaobossjinbi"},
               {80, "", "bossjinbi"},
               {80, "1001", "bossjinbi1001"}};
  for (const auto& [level, skin, effect] : cases) {
    PlayerComponent::Instance()->SetSkinId(skin);
    // The kill removes the target, so each case needs a new one.
    Spawn("target", "2");
    Push(Actor_AttackMonster{
        .IsOneKill = true, .Gold = 5'000'000'000, .PlaneObjectId = "target", .Level = level});
    EXPECT_EQ(TextOf(effect + "/Text"), "+5000000000") << level;
    EXPECT_TRUE(IsShown(effect));
    // Levels 11 and 79 share an effect; unless the first has gone, the next case would find it and
    // prove nothing.
    Wait(2);
    EXPECT_FALSE(IsShown(effect));
  }
}

TEST_F(FiringTest, ARefusalIsToldAndRemovesItsTarget) {
  Spawn("target", "2");
  // A refusal that carries a text is shown as it is and costs the target its place, unlike the
  // refusal for missing gold further below.
  Server().Refuse<Actor_AttackMonster>("已经飞走了");
  ShootOnce();
  EXPECT_EQ(LastTip(), "已经飞走了");
  EXPECT_FALSE(Target("target"));
}

TEST_F(FiringTest, SkillsSetThePaceUntilTwentyBulletsAreOut) {
  Down(kOpenSky);
  Wait(0.95);
  // About five shots a second, which StartKuangBao doubles: ten more in the next second make 15.
  EXPECT_EQ(Guns().CountOwnBullets(), 5);
  Trigger().StartKuangBao(1);
  Wait(1);
  EXPECT_EQ(Guns().CountOwnBullets(), 15);
  Trigger().StartQiShe(5);
  Wait(6);
  // The cap of 20 is checked before a salvo and not for each of its bullets, so the last one may
  // end above it.
  EXPECT_EQ(Guns().CountOwnBullets(), 21) << "the last salvo passes the cap";
  // Each skill is reported twice, at its start with its length in Dealy and at its end with
  // SkillState 1.
  EXPECT_THAT(Server().Received<Actor_AyncSkill>(),
              ElementsAre(Actor_AyncSkill{.SkillId = 101, .Dealy = 1},
                          Actor_AyncSkill{.SkillId = 101, .SkillState = 1},
                          Actor_AyncSkill{.SkillId = 103, .Dealy = 5},
                          Actor_AyncSkill{.SkillId = 103, .SkillState = 1}));
}

TEST_F(FiringTest, BulletsThatThePartnerCrowdsOutNoLongerCountTowardsTheCap) {
  const Node plane = PlayerComponent::Instance()->PlayerObj;
  // Fire is called directly, without the trigger, and 25 shots under the player's id are enough to
  // make CanAttack false.
  for (int shot = 0; shot < 25; ++shot) {
    Guns().Fire(OwnId(), plane, false);
  }
  EXPECT_FALSE(Guns().CanAttack());
  for (int salvo = 0; salvo < 10; ++salvo) {
    // Under another id the salvos fill the limit of 30 bullets in all and push the player's out.
    // Those never hit anything, yet they must leave the player's count too, or the plane could not
    // fire again.
    Guns().Fire(0, plane, true);
  }
  EXPECT_EQ(Guns().BulletObjects.size(), 30);
  EXPECT_EQ(Guns().CountOwnBullets(), 0);
  EXPECT_TRUE(Guns().CanAttack());
}

TEST_F(FiringTest, TheFingerDragsThePlaneAndEndsTheFireEvenOverAControl) {
  const Node control = Node::Create("Control");
  control.Add<Image>()->catchesTouches = true;
  control.SetSize({100, 100});
  control.SetCanvasPosition({100, 0});

  // A touch that begins on a control belongs to the control, so no bullet leaves.
  Down({100, 0});
  Wait(0.5);
  Up();
  EXPECT_THAT(Guns().BulletObjects, IsEmpty());

  Down(kOpenSky);
  Move({100, 0});
  Wait(0.1);
  Up();
  // A second without a further bullet shows that lifting the finger over the control still ended
  // the fire.
  Wait(1);
  // The plane moves by as much as the finger does, not to it. It starts at (0, -250), the
  // LocationY of -2.5 in the partner's test at 100 canvas units to one, and the drag from (0,
  // -100) to (100, 0) adds (100, 100).
  EXPECT_EQ(PlayerComponent::Instance()->PlayerObj.CanvasPosition(), (Vec2{100, -150}));
  EXPECT_EQ(Guns().BulletObjects.size(), 1);
  // One pair of states for two touches: the one on the control reported nothing.
  EXPECT_THAT(Server().Received<Actor_AyncUserInfo>(),
              ElementsAre(Actor_AyncUserInfo{.UserState = 2}, Actor_AyncUserInfo{.UserState = 3}));
  EXPECT_THAT(Server().Received<Actor_AyncLocation>(), IsEmpty()) << "the room has one seat";
}

TEST_F(FiringTest, EachSkinHasItsClipsAndAnUnknownOneChangesNothing) {
  PlayerComponent& player = *PlayerComponent::Instance();
  const struct {
    std::string asked;
    std::string shown;
    std::string rage;
    std::string firing;
  } cases[] = {{"1002", "1002", "furious", "fire"},
               {"7", "1002", "furious", "fire"},
               {"", "", "kai3", "da3"}};
  for (const auto& [asked, shown, rage, firing] : cases) {
    player.SetSkinId(asked);
    const Ref<Animator> skin = player.PlayerObj.Find<Animator>("SkinAnim" + shown);
    EXPECT_TRUE(skin->IsRunning());
    Trigger().StartKuangBao(1);
    EXPECT_EQ(skin->CurrentClip(), rage);
    // Just past the skill's one second, when the firing clip has to take over again.
    Wait(1.1);
    EXPECT_EQ(skin->CurrentClip(), firing);
  }
  EXPECT_FALSE(IsShown("player1/SkinAnim1002"));
}

TEST_F(FiringTest, RunningOutOfGoldStepsDownAndThenStopsTheAutomaticFire) {
  // Too little for any multiple used here, even 100, so no shot can be paid.
  Me().SetCount(Server::kGold, 99);
  Me().SetCount(Server::kRedDiamond, 5'000);
  Wait(0.1);
  Publish(Msg::AutoAttackChange, true);
  Wait(0.1);
  EXPECT_EQ(LastTip(), "金币不足");
  EXPECT_EQ(Me().State<Server::Weapons>().equipped, 500);
  EXPECT_TRUE(Trigger().IsAutoFire);

  // Sets the lowest step used here on the server and pushes it, instead of waiting for further
  // steps down. With nothing lower to fall back on, the automatic fire ends and a dialog names the
  // 5000 red diamonds.
  Me().State<Server::Weapons>().equipped = 100;
  Server::PushWeapons(Me());
  Wait(1);
  EXPECT_FALSE(Trigger().IsAutoFire);
  EXPECT_THAT(DialogText(), testing::HasSubstr("5000"));
  EXPECT_THAT(Guns().BulletObjects, IsEmpty());
}

TEST_F(FiringTest, AHitThatTheServerFindsUnpaidStepsDownAndSparesTheTarget) {
  Spawn("target", "2");
  // The text is empty, so the tip comes from the client, which knows the error code. The target
  // stays because the shot was not paid for.
  Server().Refuse<Actor_AttackMonster>("",
                                       Server::ErrorCode::ERR_Actor_AttackMonsterGoldIsNotEnough);
  ShootOnce();
  EXPECT_EQ(LastTip(), "金币不足");
  EXPECT_EQ(Me().State<Server::Weapons>().equipped, 500);
  EXPECT_TRUE(Target("target"));
}

TEST_F(FiringTest, ThePartnerFliesAndFiresAtNoCostAndHearsWhereThePlayerIs) {
  NavigateTo(ScreenViewEnum::Lobby);
  Enter(2);
  const Node partner = PlayerComponent::Instance()->PlayerObj2;
  ASSERT_TRUE(partner && partner.IsActive());
  const int64_t gold = ShownGold();
  const Vec2 before = partner.WorldPosition();
  // The partner's shots hit and show prizes, yet no hit is sent and the player's gold does not
  // move.
  EXPECT_TRUE(WaitUntil([] { return static_cast<bool>(Node::FindInScene("wang")); }));
  EXPECT_TRUE(WaitUntil([] { return static_cast<bool>(Node::FindInScene("shuzi")); }));
  EXPECT_NE(partner.WorldPosition(), before);
  EXPECT_THAT(Server().Received<Actor_AttackMonster>(), IsEmpty());
  EXPECT_EQ(ShownGold(), gold);

  Down(kOpenSky);
  Move(kOpenSky + Vec2{100, 0});
  Wait(0.5);
  // The touch reports the place where the plane stands and the drag the new one: 100 canvas units
  // are 1 in LocationX.
  EXPECT_THAT(Server().Received<Actor_AyncLocation>(),
              ElementsAre(Actor_AyncLocation{.LocationY = -2.5f},
                          Actor_AyncLocation{.LocationX = 1, .LocationY = -2.5f}));

  Push(Actor_AyncUserInfo{.UserId = OwnId(), .UserState = 1});
  // State 1 takes the partner's node away, and a handle kept from before then tests false.
  EXPECT_FALSE(partner);
}

}  // namespace
}  // namespace ZoHotfix
