/*
 * Drives the popout window through a logged-in game: a test opens a dialog, lets frames pass or
 * answers it, then compares the shown text, the requests that the test server received or the
 * count of confirmations. The server's record adds up within a test, so the order of the steps
 * matters to the expected numbers.
 */
#include "game_support/game_test.h"
#include "proto/common/items.h"
#include "proto/game/charge.h"
#include "proto/game/welfare.h"
#include "ui/dialogs/confirmations.h"
#include "ui/services/flying_component.h"
#include "ui/services/tips.h"
#include "ui/window/open.h"

namespace ZoHotfix {
namespace {

using testing::HasSubstr;

constexpr int kOneYuanPack = 1254;

class Dialog : public Testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    LogIn();
  }

  void AskWithCountdown() {
    FlyingComponent::Instance()->ShowDelayQuestion("是否进入下一层？", [this] { ++yes; });
  }

  int yes = 0;
};

// After 5.5 seconds the countdown shows 0 but is still open; it confirms by 6.5. The answered
// dialogs add one yes, from Confirm alone, and the waits of 7 seconds outlast any countdown left
// running.
TEST_F(Dialog, ACountdownConfirmsItselfOnceUnlessAnsweredOrReplaced) {
  AskWithCountdown();
  Wait(5.5);
  EXPECT_EQ(TextOf("Window_Popout/Popout/ON/MessageText"), "确定(0s)");
  Wait(1);
  EXPECT_EQ(yes, 1);
  AskWithCountdown();
  Confirm();
  AskWithCountdown();
  Decline();
  Wait(7);
  EXPECT_EQ(yes, 2);

  AskWithCountdown();
  ShowNotice("另一条消息");
  Wait(7);
  EXPECT_EQ(yes, 2);
  EXPECT_EQ(DialogText(), "另一条消息");
}

TEST_F(Dialog, APearlOrderIsSentOnceUntilItIsAnswered) {
  // With the answer withheld the first order stays pending, so the second Confirm sends nothing.
  // The pushed error ends the wait, and the next Confirm brings the total to 2.
  Server().Withhold<Actor_PayPearlNewOrder>();
  ShowPearlBuyAction(10, "一元礼包", kOneYuanPack);
  Wait(3);
  Snapshot("Window_Popout");
  Confirm();
  Confirm();
  EXPECT_EQ(Server().Received<Actor_PayPearlNewOrder>().size(), 1);

  Me().Push(Actor_PayPearlNewOrder{.Error = 300000, .Message = "稍后再试"});
  Wait(0.1);
  Confirm();
  EXPECT_EQ(Server().Received<Actor_PayPearlNewOrder>().size(), 2);

  ShowPearlBuyAction(INT64_MAX, "星球", kOneYuanPack);
  Confirm();
  EXPECT_EQ(LastTip(), "宝珠不足，请前往购买！");
}

TEST_F(Dialog, AnExchangeChecksThePriceOfOneUnit) {
  const ExchangeInfo offer{.ExchangeId = 1, .MoneyType = 1, .Num = 200};
  // The text names the price of three units, 600, yet 300 is enough to send. 199 must come first:
  // it leaves the record empty, so the comparison, read as 0 or 1, matches the total both times.
  for (const int64_t gold : {199, 300}) {
    Me().SetCount(1, gold);
    Wait(0.1);
    ShowExchangeAction(offer, 3);
    EXPECT_THAT(DialogText(), HasSubstr("600个"));
    Confirm();
    EXPECT_EQ(Server().Received<Actor_ExchangeItem>().size(), gold >= offer.Num);
  }
}

TEST_F(Dialog, EachKindWordsItsDataAndBadDataClosesTheWindow) {
  const struct {
    WinMsg kind;
    Value data;
    std::string_view text;
  } cases[] = {
      {WinMsg::ExchangeMessage, ExchangeInfo{.Num = 12'000}, ">1.2万钻石<"},
      {WinMsg::ExchangeMessage, ExchangeInfo{.Num = 10'000}, ">10000钻石<"},
      {WinMsg::GameBossHelp, "4", ">0金币<"},
      {WinMsg::CunQianBox,
       Actor_GetUserCunQianBoxInfo{.Gold = 5'000, .GoodId = kOneYuanPack, .LimitGold = 90'000},
       ">10000</color>金币"},
      {WinMsg::ItemInfoMessage, "102", "冰冻卡"},
      {WinMsg::GameBossHelp, "boss", ""},
      {WinMsg::QuickExchangeGold, "-1", ""},
      {WinMsg::CustomQuestionMsg, "a text", ""},
  };
  for (const auto& [kind, data, text] : cases) {
    OpenWindow(WinEnum::Win_Popout, kind, data);
    EXPECT_THAT(DialogText(), HasSubstr(text));
    // Every text contains the empty one, so for bad data this line is the real check.
    EXPECT_EQ(IsShown("Window_Popout"), !text.empty());
  }
}

TEST_F(Dialog, ALongNoticeStaysOnTheScreen) {
  std::string rules;
  for (int line = 1; line <= 30; ++line) {
    rules += std::to_string(line) + ". 活动期间击落敌机可获得<color=#C92E14>红包</color>\n";
  }
  ShowNotice(rules);
  Wait(3);
  Snapshot("Window_Popout-rules");
  // The lower limit of the text is what thirty lines would push out; Confirm then shows that the
  // button still answers.
  EXPECT_TRUE(kCanvas.Contains(Find("Window_Popout/Message").CanvasRect().max));
  Confirm();
  EXPECT_FALSE(IsShown("Window_Popout"));
}

}  // namespace
}  // namespace ZoHotfix
