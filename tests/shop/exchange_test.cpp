/*
 * Buys gold, items and cash in the exchange window and checks prices, limits, tips and the account
 * form. OpenTab logs in and picks a tab, Offer turns a place into a path, and a confirmed dialog
 * sends the purchase. Refused and delayed answers show what the window does when a purchase fails
 * or is still under way.
 */
#include "core/text/format.h"
#include "game_support/game_test.h"
#include "proto/common/items.h"
#include "proto/game/charge.h"
#include "ui/window/open.h"

namespace ZoHotfix {
namespace {

using Server::kGold;
using Server::kRedDiamond;
using testing::HasSubstr;

constexpr const char* kCount = "Window_BuyItem/Body/numCtrl/numIpt/Text";
constexpr const char* kPrice = "Window_BuyItem/Body/ItemInfo/Price";

class Exchange : public Testing::GameTest {
 protected:
  // As an ordinary player, who has 12,500 red diamonds.
  void OpenTab(std::string_view tab) {
    LogIn("ada");
    TapAndWait("Window_LobbyMenu/ExchangeButton");
    // The window opens on the gold tab, so there is nothing to tap for it.
    if (tab != "GoldBtn") {
      TapAndWait(Format("Window_Exchange/Shop/Meun/{0}/UnSelect", tab));
    }
  }

  // Places count from zero, three to a row: place 5 is row 5 / 3 = 1 and Item 5 % 3 + 1 = 3, so
  // the path runs through Content/1/Item3.
  static std::string Offer(int place, std::string_view child = "PayButton") {
    return Format("Window_Exchange/ScrollView/Viewport/Content/{0}/Item{1}/{2}", place / 3,
                  place % 3 + 1, child);
  }

  void Count(std::string_view button) { Tap(Format("Window_BuyItem/Body/numCtrl/{0}", button)); }

  void Bind(std::string_view name, std::string_view account) {
    TypeInto("SetAlipay/Info/NameInput", name);
    TypeInto("SetAlipay/Info/AccountInput", account);
    TapAndWait("SetAlipay/ON/ONButton");
  }
};

TEST_F(Exchange, BuysGoldAndShowsARefusal) {
  OpenTab("GoldBtn");
  Snapshot("Window_Exchange");
  Server().Refuse<Actor_ExchangeItem>("兑换维护中");
  TapAndWait(Offer(0));
  Confirm();
  EXPECT_EQ(LastTip(), "兑换维护中");

  Server().Restore<Actor_ExchangeItem>();
  TapAndWait(Offer(0));
  Confirm();
  EXPECT_EQ(TextOf("Window_Get/Layout/1/Image/Text"), "25000");
  EXPECT_EQ(TextOf("Window_Exchange/TopHead/GoldCoinButton/num"), "88.5万");
  EXPECT_EQ(TextOf("Window_Exchange/TopHead/RedDiamondButton/num"), "1.0万");
}

TEST_F(Exchange, ThePickerCountsUpToWhatCanBePaid) {
  OpenTab("ItemBtn");
  Snapshot("Window_Exchange-items");
  TapAndWait(Offer(0));
  // One costs 2,000, so 12,500 red diamonds pay for 6. The maximum gives 6, adding one more
  // changes nothing, and taking one off leaves 5, which is 10,000 in all. That purchase leaves
  // 2,500 for the next part.
  EXPECT_EQ(TextOf(kCount), "1/6");
  Count("maxBtn");
  Count("addBtn");
  Count("minusBtn");
  EXPECT_EQ(TextOf(kPrice), "10000x红钻");
  Snapshot("Window_BuyItem");
  TapAndWait("Window_BuyItem/Footer/BuyBtn");
  Confirm();
  EXPECT_FALSE(IsWindowOpen(WinEnum::Win_BuyItem));
  EXPECT_EQ(Me().Count(Server::kFrenzyCard), 8);

  Wait(0.2);
  TapAndWait("Window_Get/Mask");
  TapAndWait("Window_Exchange/Shop/Meun/RedDiamondBtn/UnSelect");
  TapAndWait(Offer(0));
  // The count stays at 1 even when nothing can be paid for, so it is the buy button that has to
  // turn the purchase down.
  EXPECT_EQ(TextOf(kCount), "1/0");
  TapAndWait("Window_BuyItem/Footer/BuyBtn");
  EXPECT_EQ(LastTip(), "无法兑换该道具");
}

TEST_F(Exchange, ThePickerTakesSkillCardsFreeOffersAndHugeSums) {
  LogIn("ada");
  OpenWindow(WinEnum::Win_BuyItem, WinMsg::LockCard, std::string("104"));
  EXPECT_EQ(TextOf("Window_BuyItem/Body/ItemInfo/Name"), "锁定卡");

  Me().SetCount(kGold, 9'000'000'000);
  Me().Push(Actor_ExchangeInfo{});
  Me().PushChanges();
  Wait(0.1);
  // A price of 0 must not be divided by when the maximum is worked out. At a price of 2 the gold
  // would pay for 4,500,000,000, but the count stops at 2,147,483,647, and twice that is
  // 4,294,967,294, a total too large for a signed 32-bit number.
  for (const auto& [price, total] : {std::pair{0, "0x金币"}, {2, "4294967294x金币"}}) {
    SendToWindow(WinEnum::Win_BuyItem, WinMsg::CustomExchange,
                 ExchangeInfo{.MoneyType = kGold, .Num = price, .ItemInfo = Server::Item(101, 1)});
    Count("maxBtn");
    EXPECT_EQ(TextOf(kPrice), total);
  }

  SendToWindow(WinEnum::Win_BuyItem, WinMsg::FreezeCard, std::string("102"));
  EXPECT_FALSE(IsWindowOpen(WinEnum::Win_BuyItem)) << "no offer gives that card";
}

TEST_F(Exchange, CashNeedsABoundAccount) {
  OpenTab("CashBtn");
  TapAndWait(Offer(0));
  EXPECT_EQ(LastTip(), "账户尚未绑定支付宝，请先绑定支付宝账号");
  Wait(3);
  Snapshot("Window_Exchange-account");
  TapAndWait("SetAlipay/ON/ONButton");
  EXPECT_EQ(LastTip(), "请正确填写信息");
  Bind("李星", "12");
  Confirm();
  EXPECT_EQ(LastTip(), "请填写手机号或邮箱");

  // The late answer leaves time to edit the field after sending. The dialog below must name the
  // account that was sent, not the text typed meanwhile.
  Server().Delay<Actor_AlipayDataSet>(1);
  Bind("李星", "13800000000");
  Confirm();
  TypeInto("SetAlipay/Info/AccountInput", "edited meanwhile");
  ASSERT_TRUE(WaitUntil([this] { return !IsShown("Window_Exchange/SetAlipay"); }));

  TapAndWait(Offer(5));
  EXPECT_THAT(DialogText(), HasSubstr("：13800000000"));
  Confirm();
  EXPECT_EQ(LastTip(), "VIP等级不足");
  EXPECT_FALSE(IsShown("Window_Exchange/Load"));

  // The delay keeps the purchase pending long enough to see Load; waiting 1.2 seconds then
  // outlasts it.
  Server().Delay<Actor_ExchangeItem>(1);
  TapAndWait(Offer(0));
  Confirm();
  EXPECT_TRUE(IsShown("Window_Exchange/Load"));
  Wait(1.2);
  EXPECT_THAT(LastTip(), HasSubstr("兑换成功"));
  EXPECT_EQ(Me().Count(kRedDiamond), 9'500);
  EXPECT_TRUE(IsShown(Offer(0, "HasGet")));
  EXPECT_EQ(TextOf(Offer(1, "TextLimit")), "剩余3次");
  Wait(3);
  Snapshot("Window_Exchange-cash");
}

TEST_F(Exchange, TheGuidesTargetsLieOverTheirTabsAndOffers) {
  OpenTab("RedDiamondBtn");
  EXPECT_EQ(TextOf(Offer(0, "ItemText")), "3000红钻");
  const std::string firstOffer = "ScrollView/Viewport/Content/0/Item1";
  // Targets 3 and 5 both belong over the first offer, so moving that offer means moving both.
  for (const auto& [number, path] : {std::pair<int, std::string>{2, "Shop/Meun/RedDiamondBtn"},
                                     {3, firstOffer},
                                     {4, "Shop/Meun/CashBtn"},
                                     {5, firstOffer}}) {
    const Vec2 target = Find(Format("Window_Exchange/NoviceGo{0}", number)).CanvasPosition();
    const Vec2 thing = Find("Window_Exchange/" + path).CanvasPosition();
    EXPECT_NEAR(target.x, thing.x, 1) << number;
    EXPECT_NEAR(target.y, thing.y, 1) << number;
  }
}

}  // namespace
}  // namespace ZoHotfix
