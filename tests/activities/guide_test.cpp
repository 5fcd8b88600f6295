/*
 * Walks the beginner's guide by waiting for each step's page and tapping the target the guide
 * points at, from a guest's first login to the exchange window. Further tests cover steps that
 * cannot be done, the steps that explain board contents, and a reward that closes by itself. The
 * last one builds the mask, its shapes and their controller by hand, without a login, to check the
 * hole's geometry and animation.
 */
#include "activities/model/novice_component.h"
#include "activities/windows/guide_mask.h"
#include "game_support/game_test.h"
#include "lobby/model/mining_game_component.h"
#include "proto/game/mining.h"
#include "ui/window/open.h"

namespace ZoHotfix {
namespace {

// A tap here misses the holes of the steps it is used on, so it reaches the mask and not a target.
constexpr Vec2 kBesideEveryHole{-370, 660};

std::string Page(int step) {
  return Format("Window_Novice/Step{0}", step);
}

class Guide : public Testing::GameTest {
 protected:
  void TapAt(Vec2 point) {
    Down(point);
    Up();
    Frame();
  }

  void DismissReward() {
    ASSERT_TRUE(WaitUntil([this] { return IsShown("Window_Get/Mask"); }));
    Tap("Window_Get/Mask");
  }

  // Waits for the step, then taps where it points.
  void Follow(int step) {
    ASSERT_TRUE(WaitUntil([&] { return IsShown(Page(step)); })) << "step " << step;
    Wait(0.1);
    Snapshot(Format("Window_Novice-{0}", step));
    const Node target = NoviceComponent::Instance()->TargetOf(step);
    // The first two steps may have no active target. Without a target the tap goes to the canvas
    // origin instead.
    EXPECT_TRUE(step <= 2 || target.IsActive()) << "step " << step;
    TapAt(target ? target.CanvasRect().Center() : Vec2{});
  }

  void Follow(std::initializer_list<int> steps) {
    for (const int step : steps) {
      // A failed step returns only from the single-step helper, so the list has to stop here
      // itself. Otherwise every later step would run into its own timeout.
      ASSERT_NO_FATAL_FAILURE(Follow(step));
    }
  }
};

TEST_F(Guide, LeadsAFreshGuestFromTheHallToTheExchangeOnce) {
  LogInAsGuest();
  Follow({1, 2});
  TapAt(kBesideEveryHole);
  EXPECT_EQ(LastTip(), "请按照引导步骤来哦！");
  Wait(2);
  // The step numbers do not run in order: 100 to 103 come between 5 and 6. Steps 11 and 15 each
  // bring a reward window, which is dismissed before the next steps are followed.
  ASSERT_NO_FATAL_FAILURE(Follow({3, 4, 5, 100, 101, 102, 103, 6, 7, 8, 9, 10, 11}));
  DismissReward();
  ASSERT_NO_FATAL_FAILURE(Follow({12, 13, 14, 15}));
  DismissReward();
  Follow({16, 17});
  Wait(0.5);
  Snapshot("Window_Novice-end");
  EXPECT_FALSE(IsShown("Window_Novice"));
  EXPECT_TRUE(IsShown("Window_Exchange"));

  // After the restart the same guest must see the guide neither in the hall nor on entering the
  // battle.
  Restart();
  LogInAsGuest();
  EXPECT_FALSE(IsShown("Window_Novice"));
  TapAndWait("GameMenu/BtnLiLian");
  Confirm();
  Wait(1.2);
  EXPECT_TRUE(IsShown("GamePanel") && !IsShown("Window_Novice"));
}

TEST_F(Guide, LetsGoWhenAStepCannotBeDoneAndStillExplainsTheBoard) {
  LogInAsGuest();
  // Without gold the guide cannot go on after step 5, and it must then close instead of blocking
  // the screen.
  Me().SetCount(Server::kGold, 0);
  Follow({1, 2, 3, 4, 5});
  EXPECT_FALSE(IsShown("Window_Novice"));

  // Pushes an update that reveals cell 20 with the given content, as if it had been dug up. The
  // kind of content decides which explanation follows: a monster brings 104 and 105, a pickaxe
  // 106.
  const auto reveal = [this](int content, int64_t id) {
    Me().Push(Actor_MiningGameDataUpdate{.UpdateMiningGameData =
                                             MiningGameData{.Position = 20,
                                                            .State = CellState::Revealed,
                                                            .ItemType = content,
                                                            .ItemId = id,
                                                            .ItemNum = 9}});
    Wait(0.1);
  };
  reveal(CellContent::Monster, 3001);
  Follow({104, 105});
  reveal(CellContent::Pickaxe, 200);
  Tap("Layout/Item (20)/Item/Icon");
  Wait(1.1);
  Tap("Window_PopoutInfo/Mask");
  Follow(106);
  Tap("Window_Weapon/Head/btnClose");

  Me().Push(Actor_NewMiningGameData{.Layer = 4, .CanAutoPick = true, .MapId = 1});
  Follow(107);
  EXPECT_TRUE(IsShown("Game/AutoPick/BtnOn"));

  // That board has no cells.
  NoviceComponent::ShowNoviceStep(101);
  TapAt(kBesideEveryHole);
  EXPECT_FALSE(IsShown("Window_Novice"));
}

TEST_F(Guide, GoesOnWhenTheAppraisalsRewardClosesByItself) {
  LogInAsGuest();
  Me().Grant(Server::kPlainRawStone, 1);
  OpenWindow(WinEnum::Win_JianDing);
  // The reward after step 11 is left untouched. Step 12 appears once it has closed, within the
  // time that Follow waits.
  Follow({11, 12});
  EXPECT_TRUE(IsShown(Page(13)));
}

TEST_F(Guide, AControllersHoleClosesInOnItsTargetAndLetsItsTouchesThrough) {
  const Node target = Node::Create("Target");
  target.SetSize({60, 80});
  target.SetLocalPosition({100, 200});
  const Node shade = Node::Create("Shade");
  shade.SetSize(kCanvasSize);
  const Ref<HoleMask> mask = shade.Add<HoleMask>();
  shade.Add<RectGuide>();
  shade.Add<CircleGuide>();
  const Ref<GuideController> controller = shade.Add<GuideController>();
  // Before a target is given the mask covers nothing, so touches pass.
  EXPECT_FALSE(mask->Covers({0, 0}));

  controller->Guide(target, GuideType::Circle, 3.0f, 1.0f, TranslateType::Slow, 1.0f);
  // The circle encloses the 60 by 80 target: its radius is the half diagonal, √(30² + 40²) = 50.
  // It starts at three times that, 150, and is halfway at 100 after half of the one second, while
  // the centre has moved from 0 to 100 on its way to y = 200.
  EXPECT_FLOAT_EQ(mask->radius, 150);
  Wait(0.5);
  EXPECT_NEAR(mask->radius, 100, 2);
  EXPECT_NEAR(controller->Center().y, 100, 3);
  Wait(0.6);
  EXPECT_FLOAT_EQ(mask->radius, 50);
  EXPECT_TRUE(mask->Covers({0, 0}) && !mask->Covers({100, 200}));

  controller->Guide(target, GuideType::Rect, TranslateType::Direct);
  // The rectangle reaches 30 and 40 from the centre (100, 200), so its right edge is at 130 and
  // its top at 240. A point just inside both counts as in the hole, and one on the edge does not.
  EXPECT_TRUE(mask->IsInRectangle({129, 239}));
  EXPECT_FALSE(mask->IsInRectangle({130, 200}));
}

}  // namespace
}  // namespace ZoHotfix
