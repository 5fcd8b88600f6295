#include "game_support/payment.h"

#include "account/host/desktop_host.h"
#include "account/model/charge_component.h"
#include "core/text/format.h"
#include "engine/clock.h"
#include "engine/host/platform.h"
#include "engine/widgets/text.h"
#include "game_support/game_test.h"
#include "standin/catalogue/goods.h"
#include "ui/dialogs/confirmations.h"
#include "ui/window/open.h"

namespace Testing {
namespace {

using namespace ZoHotfix;
using testing::ElementsAre;
using testing::HasSubstr;

// 30 yuan, for gold and cards.
constexpr int kDailyPack = 1223;
// The path names whichever good comes first on the selected tab, so the same cell sells gold at
// first and pearls once the pearl tab is chosen.
constexpr const char* kFirstShopCell = "Window_Shop/ScrollView/Viewport/Content/0/Item1";

class Payment : public GameTest {
 protected:
  // The looked-up charge is dereferenced unchecked, so the id must be one the charge component
  // knows. The frame lets the window handle the message before a test taps it.
  void OpenCheckout(int goodId) {
    OpenWindow(WinEnum::Win_Pay, WinMsg::ShowPayInfo,
               Charge(*ChargeComponent::Instance()->GetChargeByGoodId(goodId)));
    Frame();
  }
  void OpenShop() { TapAndWait("Window_Lobby/TopHead/GoldCoinButton"); }
  // The clock moves between the two pause reports, so the client sees the time as an absence. The
  // short wait gives the resume handling frames to run in.
  void StayAway(double seconds) {
    ReportPause(true);
    Clock::Advance(seconds);
    ReportPause(false);
    Wait(0.1);
  }
  // The arguments come back in the order the calls were made, so at(0) is the earliest call.
  static std::vector<HostArguments> HostCalls(std::string_view method) {
    std::vector<HostArguments> calls;
    for (const Desktop::HostCall& call : Desktop::DesktopHost::Current()->calls) {
      if (call.method == method) {
        calls.push_back(call.arguments);
      }
    }
    return calls;
  }
  // The count covers the queries since the server last forgot its messages, so expectations add up
  // within a test.
  size_t Queries() { return Server().Received<Actor_QueryChargeOrder>().size(); }
  // At least one query must have been received, since back() on an empty list is undefined.
  std::string LastOrderId() { return Server().Received<Actor_QueryChargeOrder>().back().OrderId; }
};

class EachProvider : public Payment, public testing::WithParamInterface<Provider> {};

TEST_P(EachProvider, ACancelledOrderBringsNothingAndAPaidOneIsShownOnce) {
  LogIn();
  const int64_t gold = Me().Count(Server::kGold);
  OpenCheckout(kDailyPack);
  OrderAtCheckout(*this, GetParam());
  Tap("HostPrompt/Deny");
  ASSERT_TRUE(WaitUntil([this] { return !IsShown("Window_Pay"); }));
  EXPECT_EQ(LastTip(), "充值数据获取失败或已被取消");
  // The denied order was queried five times before the checkout closed itself, and no gold was
  // granted.
  EXPECT_EQ(Queries(), 5);
  EXPECT_EQ(Me().Count(Server::kGold), gold);

  OpenCheckout(kDailyPack);
  PayAtCheckout(*this, GetParam());
  EXPECT_FALSE(IsShown("Window_Pay"));
  EXPECT_EQ(LastTip(), "充值成功！");
  EXPECT_EQ(Find("Window_Get/Layout").Children().at(2).Find<Text>("Image/Text")->GetText(),
            "400000");
  EXPECT_TRUE(std::ranges::count(ChargeComponent::Instance()->UserChargeDetails->DayBuyChargeGoods,
                                 kDailyPack));

  // A second confirmation of the same order, with another amount, is followed by a resume. Neither
  // may reopen the reward window, and the one setPayEventSuccess expected below means that the
  // repeat is not reported as a new payment.
  Tap("Window_Get/Mask");
  Me().Push(Actor_QueryChargeOrder{.OrderId = LastOrderId(), .Gold = 1, .Result = true});
  StayAway(1);
  EXPECT_FALSE(IsShown("Window_Get"));
  EXPECT_EQ(Me().Count(Server::kGold), gold + 400'000);
  EXPECT_THAT(HostCalls("setPayEventSuccess"),
              ElementsAre(ElementsAre(LastOrderId(), "alipay", "CNY", "30", "unnew")));
  // The host's Alipay call is made once for the cancelled order and once for the paid one. The
  // other three providers never use it.
  EXPECT_EQ(HostCalls("Alipay").size(), GetParam() == Provider::Alipay ? 2 : 0);
  EXPECT_FALSE(Logged("ticket-"));
  // This relies on the enumerators' order, with both WeChat providers at or above Wechat. They are
  // told apart by the ending of the first argument.
  if (GetParam() >= Provider::Wechat) {
    EXPECT_THAT(HostCalls("WechatPay").at(0).at(0),
                testing::EndsWith(GetParam() == Provider::Wechat ? "_01" : "_02"));
  }
}

INSTANTIATE_TEST_SUITE_P(Payment, EachProvider,
                         testing::Values(Provider::AlipayPage, Provider::Alipay, Provider::Wechat,
                                         Provider::SecondWechat));

TEST_F(Payment, TheShopSellsPearlsForMoneyAndGoldForPearls) {
  LogIn();
  OpenCheckout(kDailyPack);
  Snapshot("Window_Pay");
  Tap("Window_Pay/Head/btnClose");
  const int64_t pearls = Me().Count(Server::kPearl);
  OpenShop();
  Snapshot("Window_Shop");
  TapAndWait(kFirstShopCell);
  Confirm();
  // The first gold good costs 60 pearls, and the pearl good bought at the end brings 60 back, so
  // the lobby finally reads the starting balance again.
  EXPECT_EQ(TextOf("Window_Shop/TopHead/PearlButton/num"), ToText(pearls - 60));
  CloseWindow(WinEnum::Win_Get);

  TapAndWait("Window_Shop/Shop/Meun/PearlBtn/UnSelect");
  Snapshot("Window_Shop-pearls");
  TapAndWait(kFirstShopCell);
  Snapshot("HostPrompt-payment");
  // The payment app names what is bought and its price, as the checkout does.
  const std::string cell = kFirstShopCell;
  EXPECT_THAT(
      TextOf("HostPrompt/Question"),
      testing::StartsWith(TextOf(cell + "/Name") + "  " + TextOf(cell + "/Price/ItemText") + "\n"));
  Tap("HostPrompt/Deny");
  // A denied payment also closes the shop, which is why it is opened and its pearl tab chosen
  // again below.
  ASSERT_TRUE(WaitUntil([this] { return !IsShown("Window_Shop"); }));
  EXPECT_EQ(Me().Count(Server::kPearl), pearls - 60);

  OpenShop();
  TapAndWait("Window_Shop/Shop/Meun/PearlBtn/UnSelect");
  TapAndWait(kFirstShopCell);
  // Earlier messages are dropped so that the last check sees only what this purchase sent.
  Server().ForgetReceived();
  PayInPrompt(*this);
  EXPECT_TRUE(IsShown("Window_Get"));
  EXPECT_FALSE(IsShown("Window_Shop"));
  EXPECT_EQ(TextOf("Window_Lobby/TopHead/PearlButton/num"), ToText(pearls));
  EXPECT_EQ(HostCalls("setPayEventSuccess").size(), 1);
  EXPECT_TRUE(Server().Received<Actor_GetUserFirstCharge>().empty()) << "the checkout's refresh";
}

TEST_F(Payment, AnOrderThatOutlivesARestartIsConfirmedOnTheNextResume) {
  LogIn();
  const int64_t gold = Me().Count(Server::kGold);
  // With the queries withheld, the payment goes through but its confirmation never arrives, so the
  // order is still pending when the client restarts. The queries are restored before the second
  // login.
  Server().Withhold<Actor_QueryChargeOrder>();
  OpenCheckout(kDailyPack);
  PayAtCheckout(*this);
  Restart();
  Server().Restore<Actor_QueryChargeOrder>();
  LogIn();

  // Forgetting what the login sent leaves exactly one refresh to count, the one caused by the
  // resume.
  Server().ForgetReceived();
  StayAway(1);
  EXPECT_EQ(LastTip(), "充值成功！");
  EXPECT_FALSE(IsShown("Window_Get"));
  EXPECT_EQ(Server().Received<Actor_GetUserFirstCharge>().size(), 1);
  EXPECT_EQ(Me().Count(Server::kGold), gold + 400'000);
}

TEST_F(Payment, OnlyThePendingOrderIsPolledAndOnlyAfterAShortAbsence) {
  LogIn();
  OpenCheckout(kDailyPack);
  OrderAtCheckout(*this);
  // The prompt is destroyed rather than answered, so the order is neither paid nor denied and
  // stays pending.
  Find("HostPrompt").DestroyNow();
  // Each of the two resumes sends a query at once. An absence of 39.9 seconds is still short
  // enough for that, while the 40 seconds at the end bring the disconnect dialog.
  StayAway(39.9);
  StayAway(0);
  // A confirmation for a different order must not count as payment of the pending one.
  Me().Push(Actor_QueryChargeOrder{.OrderId = "another", .Result = true});
  Wait(1.5);
  EXPECT_EQ(Queries(), 3) << "two at once, and then one poll's";
  EXPECT_THAT(HostCalls("setPayEventSuccess"), testing::IsEmpty());

  // Closing the checkout ends the polling: neither the resume nor the second after it adds to the
  // three queries.
  Tap("Window_Pay/Head/btnClose");
  OpenShop();
  StayAway(1);
  Wait(1);
  EXPECT_EQ(Queries(), 3);

  StayAway(40);
  EXPECT_THAT(DialogText(), HasSubstr("与服务器断开链接"));
  EXPECT_FALSE(IsShown("Window_Shop"));
}

TEST_F(Payment, AnOrderThatCannotStartLeavesTheCheckoutUsable) {
  LogIn();
  OpenCheckout(kDailyPack);
  // The order fails in three ways: the server reports an error, whose own message is shown; the
  // WeChat payload is a lone brace; and the Alipay address has a file scheme. Each time the
  // loading cover must be gone, so that the next round can tap the button again.
  const struct {
    Actor_PayNewOrder answer;
    const char* tip;
  } cases[] = {
      {{.Error = 1, .Message = "已售罄"}, "已售罄"},
      {{.PayType = "H5Wechat", .PayUrl = "{"}, "当前客户端版本无法支持微信支付，请联系客服"},
      {{.PayType = "H5Alipay", .PayUrl = "file:///bin/sh"}, "支付服务暂时维护，请稍后再试"},
  };
  for (const auto& [answer, tip] : cases) {
    Server().Replace<Actor_PayNewOrder>(answer);
    TapAndWait("Window_Pay/Footer/BuyBtn");
    EXPECT_EQ(LastTip(), tip);
    EXPECT_FALSE(IsShown("Window_Pay/PayLoad"));
    EXPECT_FALSE(IsShown("HostPrompt"));
  }

  // The text carries the good's id before the bar and the discounted price after it, so "1221|4.5"
  // reads as 4.5元 for good 1221.
  SendToWindow(WinEnum::Win_Pay, WinMsg::ShowDiscountInfo, "1221|4.5");
  EXPECT_EQ(TextOf("Window_Pay/Body/RMB"), "4.5元");
  EXPECT_EQ(TextOf("Window_Pay/Body/ProductGood"), "商品详情：80000金币");
  SendToWindow(WinEnum::Win_Pay, WinMsg::ShowDiscountInfo, "7|1");
  TapAndWait("Window_Pay/Footer/BuyBtn");
  EXPECT_EQ(LastTip(), "数据错误！");
}

TEST_F(Payment, AnIPhoneOrdersAndPollsAtOnce) {
  LogIn();
  SetCurrentPlatform(RuntimePlatform::IPhone);
  OpenCheckout(kDailyPack);
  // No button is tapped, as the order goes out by itself. Six queries in 5.5 seconds fit one sent
  // at once and one more after each full second.
  Wait(5.5);
  EXPECT_FALSE(IsShown("Window_Pay/Body"));
  EXPECT_EQ(Server().Received<Actor_PayNewOrder>().at(0).PayType, "IOS");
  EXPECT_EQ(Queries(), 6);
}

TEST_F(Payment, AGoodCanBeBoughtWithPearls) {
  LogIn();
  const int64_t pearls = Me().Count(Server::kPearl);
  ShowPearlBuyAction(300, "每日矿工包", kDailyPack);
  Frame();
  Confirm();
  EXPECT_EQ(LastTip(), "购买成功！");
  EXPECT_TRUE(IsShown("Window_Get"));
  EXPECT_EQ(TextOf("Window_Lobby/TopHead/PearlButton/num"), ToText(pearls - 300));
}

}  // namespace
}  // namespace Testing
