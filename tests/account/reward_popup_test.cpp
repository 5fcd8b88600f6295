/*
 * Checks what the reward window shows, when it closes by itself and when it waits for a tap, and
 * how the window for a first item runs its course. Rewards are shown directly through the item
 * component or by a server push, and the tests then let time pass and read the slots. Every test
 * starts logged in through SetUp.
 */
#include "engine/storage/preferences.h"
#include "game_support/game_test.h"
#include "proto/game/welfare.h"
#include "ui/services/item_get_component.h"
#include "ui/window/open.h"

namespace ZoHotfix {
namespace {

class RewardPopup : public Testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    LogIn();
  }
};

TEST_F(RewardPopup, ALaterShowingClearsEverySlotAndOutlivesTheEarlierTimer) {
  // The first amount does not fit in 32 bits and must be shown in full.
  RewardPairs many{{1, 5'000'000'000}, {2, 0}};
  for (const int id : {3, 4, 5, 6, 101, 102, 103, 104, 1000, 2010, 2030, 2031, 2032}) {
    many.push_back({id, 3});
  }
  ItemGetComponent::Instance()->ShowItemGet(many);
  EXPECT_FALSE(IsShown("Window_Get/Mask"));
  Wait(4);
  EXPECT_EQ(TextOf("Window_Get/Layout/1/Image/Text"), "5000000000");
  EXPECT_EQ(TextOf("Window_Get/Layout/2/Name"), "圣剑");
  Snapshot("Window_Get-full");

  // The 500 gold and the 20 of item 1 share a slot, which reads 520.
  Me().Push(Actor_DayVipRewardInfo{.Gold = 500, .Items = {{.ItemId = 1, .Num = 20}}});
  // Seven seconds have passed since the first showing, longer than a plain one stays open, but
  // only three since the second. The first showing's timer must therefore not close the window.
  Wait(3);
  EXPECT_EQ(TextOf("Window_Get/Layout/1/Image/Text"), "520");
  // The first showing had 15 entries, so a slot it filled would still be visible here if it were
  // not cleared.
  EXPECT_FALSE(IsShown("Window_Get/Layout/12"));
  Tap("Window_Get/Mask");
  EXPECT_FALSE(IsShown("Window_Get"));
}

TEST_F(RewardPopup, APlainOneClosesItselfAndABossDropWaitsForATap) {
  ItemGetComponent::Instance()->ShowItemGet(2, 300);
  Wait(5.1);
  EXPECT_FALSE(IsShown("Window_Get"));

  ItemGetComponent::Instance()->ShowItemGet(1, 200, ItemGetComponent::Source::BossKill);
  // Six seconds are longer than the 5.1 within which the plain reward above closed.
  Wait(6);
  EXPECT_TRUE(IsShown("Window_Get/ZhiMing"));
  Snapshot("Window_Get");
}

TEST_F(RewardPopup, AFirstItemShowsItsPictureThenItsCard) {
  // The key begins with the user's id, so it can be written only after the login.
  Preferences::SetText(std::to_string(Me().profile.UserId) + "_Novice_7", "1");
  OpenWindow(WinEnum::Win_FirstItemGet, WinMsg::ShowFirstItemGet,
             MiningGameData{.ItemId = 2010, .ItemNum = 2});
  TapAndWait("Window_FirstItemGet/Black");
  EXPECT_TRUE(IsShown("Window_FirstItemGet/Action"));
  Snapshot("Window_FirstItemGet-picture");
  Wait(1);
  EXPECT_EQ(TextOf("Window_FirstItemGet/Info/NumInfo/Info/Text"), "2");
  Snapshot("Window_FirstItemGet");
  Wait(2);
  EXPECT_FALSE(IsShown("Window_FirstItemGet"));
}

}  // namespace
}  // namespace ZoHotfix
