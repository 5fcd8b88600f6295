/*
 * Drives purchases and queued popups through the windows of a logged-in game. One test follows a
 * pack from the pearl dialog to the pay window, then empties the catalogue and expects the same
 * calls to refuse. The other closes the mail box with the task list waiting behind it, and
 * compares the two closing functions in the lobby and in battle.
 */
#include "ui/dialogs/purchases.h"
#include "account/model/charge_component.h"
#include "activities/model/novice_component.h"
#include "battle/model/map_helper.h"
#include "game_support/game_test.h"
#include "ui/window/open.h"
#include "ui/window/ui_manager.h"

namespace ZoHotfix {
namespace {

using testing::HasSubstr;

constexpr int kOneYuanPack = ChargeComponent::Newer1YuanChargeId;
constexpr int kUnknownGood = 99'999;

class Purchases : public Testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    LogIn();
  }

  // Opens the mail box with the task list queued behind it, and closes it with `close`.
  void CloseMailWith(void (*close)(AWindow&)) {
    // With one entry in the queue, an empty queue afterwards means that the task list was taken
    // from it.
    NoviceComponent::Instance()->FirPoputUpQueue = {WinEnum::Win_Task};
    OpenWindow(WinEnum::Win_Email);
    Wait(0.1);
    close(*UIManager::Inst()->GetWindow(WinEnum::Win_Email));
    Wait(0.1);
    EXPECT_FALSE(IsWindowOpen(WinEnum::Win_Email));
  }
};

TEST_F(Purchases, AGoodIsSoldOnlyWhenTheCatalogueHasIt) {
  EXPECT_TRUE(BuyWithPearls(kOneYuanPack));
  EXPECT_THAT(DialogText(), HasSubstr(">10宝珠"));
  // This dialog has to go first, since the empty text below must show that the unknown good opened
  // none.
  Decline();
  EXPECT_FALSE(BuyWithPearls(kUnknownGood));
  EXPECT_EQ(DialogText(), "");

  CheckOut(kUnknownGood);
  EXPECT_FALSE(IsWindowOpen(WinEnum::Win_Pay));
  CheckOut(kOneYuanPack, UILayer::Bottom);
  ASSERT_TRUE(IsWindowOpen(WinEnum::Win_Pay));
  EXPECT_EQ(UIManager::Inst()->GetWindow(WinEnum::Win_Pay)->Transform().Parent().Name(), "Bottom");
  EXPECT_EQ(TextOf("Window_Pay/Body/ProductName"),
            ChargeComponent::Instance()->GetChargeByGoodId(kOneYuanPack)->name);
  CloseWindow(WinEnum::Win_Pay);

  EXPECT_TRUE(HasCatalogueOrTip());
  ChargeComponent::Instance()->GameChargeModel = {};
  EXPECT_FALSE(HasCatalogueOrTip());
  EXPECT_EQ(LastTip(), "数据拉取中，请稍后重试");
  EXPECT_FALSE(BuyWithPearls(kOneYuanPack));
  CheckOut(kOneYuanPack);
  EXPECT_FALSE(IsWindowOpen(WinEnum::Win_Pay));
}

TEST_F(Purchases, ClosingOpensTheNextQueuedPopupAndInBattleOnlyIfAskedTo) {
  // The lobby comes first because nothing in the loop leaves the battle again.
  for (const bool inBattle : {false, true}) {
    if (inBattle) {
      MapHelper::EnterBattle(1);
      Wait(2);
    }
    // In battle this one leaves both the task list closed and its entry in the queue.
    CloseMailWith(&CloseForNextPopupInLobby);
    EXPECT_EQ(IsWindowOpen(WinEnum::Win_Task), !inBattle) << inBattle;
    EXPECT_EQ(NoviceComponent::Instance()->FirPoputUpQueue.empty(), !inBattle) << inBattle;
    CloseWindow(WinEnum::Win_Task);

    CloseMailWith(&CloseForNextPopup);
    EXPECT_TRUE(IsWindowOpen(WinEnum::Win_Task)) << inBattle;
    EXPECT_TRUE(NoviceComponent::Instance()->FirPoputUpQueue.empty()) << inBattle;
    CloseWindow(WinEnum::Win_Task);
  }
}

}  // namespace
}  // namespace ZoHotfix
