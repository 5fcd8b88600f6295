/*
 * Plays bonus games in the HUD against the test's server and checks their windows, the gold paid
 * and whether automatic fire goes on. A game begins either with Catch, which shoots down a plane,
 * or with a pushed message, which lets the test choose the score and the countdown. A won game
 * ends in a prize window, which ExpectPaid compares with the log. The second fixture opens the
 * checkout first and taps at bare points, to see which window takes them.
 */
#include "hud_test.h"
#include "proto/messages.h"
#include "standin/features/bonus_planes.h"
#include "ui/services/item_get_component.h"
#include "ui/services/item_ids.h"

namespace ZoHotfix {
namespace {

using enum WinEnum;

class BonusGames : public HudTest {
 protected:
  // Shoots the plane down with automatic fire.
  void Catch(int32_t planeId, WinEnum game) {
    Server::DealSpecialPlane(Me(), planeId, 0);
    Press("MidRight/AutoAttackBtn");
    // A failed ASSERT returns from this helper alone; the calling test goes on.
    ASSERT_TRUE(WaitUntil([&] { return IsWindowOpen(game); }));
    Wait(0.3);
    EXPECT_FALSE(Trigger().IsAutoFire);
  }

  // Takes gold, not a score: callers multiply a score by kStake first.
  void ExpectPaid(int64_t gold) {
    EXPECT_TRUE(IsWindowOpen(Win_SpecialGet));
    EXPECT_EQ(TextOf("Window_SpecialGet/GetSpecialGold/Text"), std::to_string(gold));
    EXPECT_EQ(Label("GameInfo/1/Sum"), LogLine(gold));
  }

  // A reference to the server's own state, so a test can fix the score and the odds before its
  // next tap.
  Server::Cornucopia& Bowl() { return Me().State<Server::Cornucopia>(); }
};

TEST_F(BonusGames, TheTreasurePaysWhatItsChestShows) {
  const int64_t before = Gold();
  Catch(Server::kTreasurePlane, Win_Treasure);
  // The prize is in the balance as soon as the chest appears, less the stake of the shot that
  // caught the plane, which is added back here.
  const int64_t won = Gold() - before + kStake;
  Tap("Window_Treasure/ScoreBtnList/5");
  Wait(1);
  Snapshot("Window_Treasure");
  EXPECT_EQ(TextOf("Window_Treasure/ShowScore/Text"), Format("x{0}倍", won / kStake));
  Wait(2);
  Snapshot("Window_SpecialGet");
  ExpectPaid(won);
  // Fire resumes while the prize is still on show, not when its window closes.
  EXPECT_TRUE(Trigger().IsAutoFire);
  Wait(1.7);
  EXPECT_FALSE(IsWindowOpen(Win_SpecialGet));
}

TEST_F(BonusGames, ATreasureIsNotClosedByTheTimersOfTheOneBefore) {
  Push(Actor_TreasureReward{.CountDown = 2, .Score = 8});
  Tap("Window_Treasure/GetRewardBtn");
  Push(Actor_TreasureReward{.CountDown = 4, .Score = 5'000'000});
  ExpectPaid(8 * kStake);
  // The first game's two seconds run out during this wait and must not close the second, which
  // ends by itself after four, within the next wait.
  Wait(3.5);
  EXPECT_TRUE(IsWindowOpen(Win_Treasure));
  Wait(0.7);
  ExpectPaid(5'000'000 * kStake);
  // Nothing was firing before these pushed games, so their end must not start it.
  EXPECT_FALSE(Trigger().IsAutoFire);
}

TEST_F(BonusGames, WithoutAMultipleNoPrizeIsShown) {
  MapHelper::CannonMultipleInfos().clear();
  Push(Actor_TreasureReward{.Score = 8});
  EXPECT_FALSE(IsWindowOpen(Win_Treasure) || IsWindowOpen(Win_SpecialGet));
}

TEST_F(BonusGames, TheTreeRevealsTheOnesFirstAndPaysOnce) {
  Push(Actor_YaoQianShuReward{.CountDown = 30, .ScoreList = {1, 9, 3}});
  EXPECT_FALSE(IsWindowOpen(Win_SpecialGet));
  Tap("Window_YaoQianShu/getScoreBtn");
  Wait(4);
  // The list holds hundreds, tens and ones, and is revealed from its end: 3, then 9, then 1, which
  // makes 193. Each digit needs a shake of its own, so the tens stay hidden however long the wait.
  EXPECT_EQ(TextOf("Window_YaoQianShu/ScoreList/2"), "3");
  EXPECT_EQ(TextOf("Window_YaoQianShu/ScoreList/1"), "?");
  Tap("Window_YaoQianShu/getScoreBtn");
  Wait(0.3);
  Snapshot("Window_YaoQianShu");
  Tap("Window_YaoQianShu/getScoreBtn");
  ASSERT_TRUE(WaitUntil([] { return !IsWindowOpen(Win_YaoQianShu); }));
  ExpectPaid(193 * kStake);
  // A second payment would have filled this line of the log.
  EXPECT_EQ(Label("GameInfo/2/Sum"), "");
}

TEST_F(BonusGames, TheTreeMayBeTakenUnshaken) {
  const int64_t before = Gold();
  Catch(Server::kMoneyTreePlane, Win_YaoQianShu);
  TapAndWait("Window_YaoQianShu/GetBtn");
  ExpectPaid(Gold() - before + kStake);
}

TEST_F(BonusGames, TheCornucopiaGrowsUntilItIsCashedIn) {
  Catch(Server::kCornucopiaPlane, Win_JuBaoPen);
  // Read after the catch, unlike in the treasure's test: this prize is added only when it is
  // cashed in, so no stake needs adding back.
  const int64_t before = Gold();
  Bowl().score = 100;
  Bowl().failRate = 0;
  TapAndWait("Window_JuBaoPen/GetScore");
  Snapshot("Window_JuBaoPen");
  EXPECT_EQ(TextOf("Window_JuBaoPen/Score"), "105");
  EXPECT_EQ(TextOf("Window_JuBaoPen/Fail"), "5%");
  TapAndWait("Window_JuBaoPen/GetReward");
  ExpectPaid(105 * kStake);
  EXPECT_EQ(Gold(), before + 105 * kStake);
  EXPECT_TRUE(Trigger().IsAutoFire);
  Wait(16);
  // The two taps account for both messages; the long wait shows that no third follows once the
  // game is cashed in.
  EXPECT_EQ(Server().Received<Actor_JuBaoPenReward>().size(), 2);
}

TEST_F(BonusGames, ABurstCornucopiaPaysNothingButStillReportsItsEnd) {
  Catch(Server::kCornucopiaPlane, Win_JuBaoPen);
  Bowl().failRate = 100;
  TapAndWait("Window_JuBaoPen/GetScore");
  EXPECT_EQ(LastTip(), "很遗憾！聚宝盆点爆了！");
  EXPECT_FALSE(IsWindowOpen(Win_JuBaoPen) || Trigger().IsAutoFire);
  // The window has gone already, but the message that ends the game is looked for only after this
  // wait.
  Wait(15);
  EXPECT_TRUE(Server().Received<Actor_JuBaoPenReward>().back().IsOver);
  EXPECT_EQ(Label("GameInfo/1/Sum"), "");

  // Unless a new game has begun, which runs out by its own clock.
  Push(Actor_JuBaoPenDeath{.Score = 30, .CountDown = 2});
  // The first game's two seconds are over by the check at three, and the window must still be
  // open; the second game pays by 4.2.
  Push(Actor_JuBaoPenReward{.IsOver = true});
  Push(Actor_JuBaoPenDeath{.Score = 40, .CountDown = 4});
  Wait(3);
  EXPECT_TRUE(IsWindowOpen(Win_JuBaoPen));
  Wait(1.2);
  ExpectPaid(40 * kStake);
}

TEST_F(BonusGames, ABonusPlaneIsAnnouncedForThreeSeconds) {
  Spawn("orb", "GoldBaoZhu", {.PlaneId = Server::kGoldOrbPlane});
  Wait(7);
  Snapshot("Window_PlaneIn");
  EXPECT_TRUE(IsShown("Window_PlaneIn/Plane/2001"));
  EXPECT_FALSE(IsShown("Window_PlaneIn/Plane/2000"));
  // Up at 7 seconds and gone by 9.2, a band of three seconds must have appeared between 4 and 6.2
  // after the spawn.
  Wait(2.2);
  EXPECT_FALSE(IsWindowOpen(Win_PlaneIn));
}

// The battle's events come up over a window that the player has opened, and take the taps that
// land on them, wherever the buttons beneath lie.
class EventsOverTheCheckout : public HudTest {
 protected:
  // The constructor runs before SetUp, so the account is in place when HudTest::SetUp begins.
  EventsOverTheCheckout() { account = "pilot"; }

  void SetUp() override {
    HudTest::SetUp();
    Press("MidRight/UnLockBtn");
    Wait(0.3);
    Press("MidRight/UnLockBtn/ZhiShengButton");
    Wait(3.5);
    TapAndWait("Window_PaoBeiLevelUp/BuyButton");
    ASSERT_TRUE(IsWindowOpen(Win_Pay));
    // Both points are taken while the checkout lies uncovered, for use once something covers it.
    buy = Find("Window_Pay/Footer/BuyBtn").CanvasRect().Center();
    close = Find("Window_Pay/Head/btnClose").CanvasRect().Center();
  }

  // A press and a release where the finger is, whatever is there.
  void TapAt(Vec2 point) {
    Down(point);
    Up();
    Wait(0.1);
  }

  size_t Orders() { return Server().Received<Actor_PayNewOrder>().size(); }

  Vec2 buy;
  Vec2 close;
};

TEST_F(EventsOverTheCheckout, NoTapReachesTheCheckoutBeneath) {
  Push(Actor_YaoQianShuReward{.CountDown = 30, .ScoreList = {1, 2, 3}});
  Snapshot("Window_YaoQianShu-over-the-checkout");
  TapAt(buy);
  TapAt(close);
  // A tap by path refuses a covered button, which is why the other taps here go by point.
  EXPECT_THROW(Tap("Window_Pay/Footer/BuyBtn"), Drive::DriverError);
  for (int shake = 0; shake < 3; ++shake) {
    Tap("Window_YaoQianShu/getScoreBtn");
  }
  ASSERT_TRUE(WaitUntil([] { return !IsWindowOpen(Win_YaoQianShu); }));

  // The prize shows where the tree was, and the player taps on as they shook.
  ASSERT_TRUE(IsWindowOpen(Win_SpecialGet));
  TapAt(buy);
  TapAt(Find("Window_YaoQianShu/getScoreBtn").CanvasRect().Center());
  EXPECT_EQ(Orders(), 0);
  ASSERT_TRUE(WaitUntil([] { return !IsWindowOpen(Win_SpecialGet); }));

  // A bonus plane's band takes the taps on it, and leaves the rest of the checkout free.
  Spawn("orb", "GoldBaoZhu", {.PlaneId = Server::kGoldOrbPlane});
  ASSERT_TRUE(WaitUntil([] { return IsWindowOpen(Win_PlaneIn); }));
  Wait(0.3);
  // The band covers the close button but not the buy button. The one order also proves that the
  // buy button works, so the zero before came from the windows above it.
  TapAt(close);
  EXPECT_TRUE(IsWindowOpen(Win_Pay));
  TapAt(buy);
  EXPECT_EQ(Orders(), 1);
}

TEST_F(EventsOverTheCheckout, AWindowThatComesUpDuringAPressTakesItsRelease) {
  Down(buy);
  Push(Actor_TreasureReward{.CountDown = 10, .Score = 8});
  Up();
  Wait(0.1);
  EXPECT_EQ(Orders(), 0);
  TapAndWait("Window_Treasure/GetRewardBtn");
  // The prize must be gone, or it could take the tap meant to test the popup.
  ASSERT_TRUE(WaitUntil([] { return !IsWindowOpen(Win_SpecialGet); }));

  // The reward popup grows from nothing, but its blocker is whole from the first frame.
  ItemGetComponent::Instance()->ShowItemGet(ItemIdType::Gold, 100);
  // Just one frame, while the popup is still tiny; after a longer wait, a blocker that grew with
  // it would pass too.
  Frame();
  TapAt(close);
  EXPECT_TRUE(IsWindowOpen(Win_Pay));
}

}  // namespace
}  // namespace ZoHotfix
