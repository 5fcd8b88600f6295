/*
 * Buys and claims the packs of the promotion windows, checking the gold gained, the button each
 * row shows next and how the windows follow one another on closing. Purchases go through the
 * helpers of PromotionTest, and many checks depend on the purchase made just before. States that
 * would take days or a special catalogue are pushed as messages or written straight into the
 * client's components.
 */
#include "account/model/charge_component.h"
#include "activities/model/novice_component.h"
#include "core/text/date_time.h"
#include "engine/clock.h"
#include "promotion_test.h"
#include "proto/game/welfare.h"
#include "standin/features/weapons.h"

namespace ZoHotfix {
namespace {

using testing::HasSubstr;
using Packs = PromotionTest;

const std::string kFirstRows = "Window_FirstCharge/First/ScrollView/Viewport/Content/";
const std::string kDiscountRows = "Window_DiscountStore/ScrollView/Viewport/Content/";
const std::string kRebateRows = "Window_FanLi/ScrollView/Viewport/Content/";

TEST_F(Packs, AFirstChargePaysItsDaysAsTheyComeDue) {
  LogIn();
  TapInHall("ChaoZhiShouChong/ChaoZhiShouChongBtn");
  TapAndWait("Window_FirstCharge/First/BtnCharge/2");
  Snapshot("Window_FirstCharge");
  BuyForPearls(kFirstRows + "0/BtnBuy", 300);
  ExpectRefusalAsTip<Actor_GetUserFirstChargeReward>(kFirstRows + "0/BtnGet");
  EXPECT_EQ(Claim(kFirstRows + "0/BtnGet"), 240'000);
  EXPECT_TRUE(IsShown(kFirstRows + "0/BtnHasGet"));
  TapAndWait(kFirstRows + "1/BtnUnGet");
  EXPECT_EQ(LastTip(), "还没到领取时间哦！");

  Actor_GetUserFirstCharge state;
  for (int day = 1; day <= 3; ++day) {
    state.Configs.push_back({.Index = 2, .Day = day, .GoodId = 1202});
  }
  // The times are kept by pack, so pack 2 reads entry 1. Thirty hours lie between one full day and
  // two: the reward of day 2 is due and that of day 3 is not.
  state.ChargeTimes = {"", (DateTime::Now() - TimeSpan::FromHours(30)).ToString()};
  Push(state);
  EXPECT_TRUE(IsShown(kFirstRows + "1/BtnGet"));
  EXPECT_TRUE(IsShown(kFirstRows + "2/BtnUnGet"));
  // A time that cannot be read must count as nothing due, even for day 1.
  state.ChargeTimes[1] = "some day";
  Push(state);
  EXPECT_TRUE(IsShown(kFirstRows + "0/BtnUnGet"));
}

TEST_F(Packs, TheLoginRewardNeedsLoginsOrCharge) {
  LogIn();
  TapInHall("ChaoZhiShouChong/ChaoZhiShouChongBtn");
  TapAndWait("Window_FirstCharge/TypeChange/2");
  Snapshot("Window_FirstCharge-login");
  EXPECT_EQ(TextOf("Window_FirstCharge/Login/bottom/right/Image/Text"), "198 / 198");
  Me().State<Server::Weapons>().highest = 100;
  TapAndWait("Window_FirstCharge/Login/BtnGet");
  EXPECT_EQ(LastTip(), "你已成功解锁10~5000伤害的炮倍！");
  EXPECT_EQ(Me().State<Server::Weapons>().highest, 5000);
  EXPECT_TRUE(IsShown("Window_FirstCharge/Login/BtnHasGet"));

  TapAndWait("Window_FirstCharge/TypeChange/1");
  SendToWindow(WinEnum::Win_FirstCharge, WinMsg::ZhiSheng, "");
  Wait(0.1);
  // A charge of 197 is one short of the 198 required, and 11 logins do not make up for it, so the
  // button offers a charge instead.
  Push(Actor_GetUserFirstCharge{.UserLoginCount = 11, .UserTotalCharge = 197});
  TapAndWait("Window_FirstCharge/Login/BtnCharge");
  EXPECT_TRUE(IsWindowOpen(WinEnum::Win_DiscountStore));
}

TEST_F(Packs, DiscountsAreSoldOnceAndReopenOnTheDailyTab) {
  LogIn();
  TapInHall("ZheKouLiBao/ZheKouLiBaoBtn");
  Snapshot("Window_DiscountStore");
  EXPECT_EQ(BuyForPearls(kDiscountRows + "0/BtnBuy", 30), 40'000);
  EXPECT_TRUE(IsShown(kDiscountRows + "0/BtnGet"));
  TapAndWait("Window_DiscountStore/BtnOnKeyGet/WeekGift");
  EXPECT_EQ(TextOf(kDiscountRows + "0/Title/Text"), "[周礼包]启航");
  ExpectPearlRefusalAsTip(kDiscountRows + "0/BtnBuy");

  CloseWindow(WinEnum::Win_DiscountStore);
  // The loop variable is a reference, so this rewrites the catalogue that the reopened window
  // reads. The entry [7] has no count and is skipped, which leaves gold in place 1, the two cards
  // in 2 and 3, and nothing in 4. Gold of 9,999 is cut to 0万, and a price of 3.5 becomes 35
  // pearls; dropping the half first would give 30.
  for (Charge& good : ChargeComponent::Instance()->GameChargeModel->data) {
    if (good.ChargeId == 1221) {
      good = {.ChargeId = 1221, .price = 3.5, .expand = "[[101,1],[7],[102,2]]", .gold = 9999};
    }
  }
  TapInHall("ZheKouLiBao/ZheKouLiBaoBtn");
  const std::string row = kDiscountRows + "1/";
  EXPECT_TRUE(IsShown(kDiscountRows + "0/Title/Bg/0"));
  EXPECT_TRUE(IsShown(row + "Title/Bg/1"));
  EXPECT_EQ(TextOf(row + "1/Image/Text"), "0万");
  EXPECT_EQ(TextOf(row + "3/Name"), "冰冻卡");
  EXPECT_FALSE(IsShown(row + "4"));
  EXPECT_EQ(TextOf(row + "BtnBuy/Text"), "35");
  TapAndWait(row + "BtnBuy");
  EXPECT_THAT(DialogText(), HasSubstr("35宝珠"));
}

TEST_F(Packs, ConsecutivePacksUnlockInOrderAndEarnARebate) {
  LogIn();
  TapInHall("Offers/LeiChong/Button");
  Snapshot("Window_LeiChong");
  EXPECT_EQ(TextOf("Window_LeiChong/Data/3/LockState/Text"), "购买2次后开放");
  EXPECT_EQ(BuyForMoney("Window_LeiChong/Data/1/BuyBtn"), 200'000);
  EXPECT_TRUE(IsShown("Window_LeiChong/Data/1/HasBuy"));
  EXPECT_TRUE(IsShown("Window_LeiChong/Data/2/BuyBtn"));
  // The second tab counts its own purchases: the pack bought on the first tab leaves its second
  // pack locked.
  TapAndWait("Window_LeiChong/Menu/Toggle2");
  EXPECT_EQ(TextOf("Window_LeiChong/Data/1/BuyBtn/Text"), "88元购买");
  EXPECT_TRUE(IsShown("Window_LeiChong/Data/2/LockState"));
  TapAndWait("Window_LeiChong/CloseBtn");

  TapInHall("Offers/FanLi/Button");
  Snapshot("Window_FanLi");
  ExpectRefusalAsTip<Actor_GetChargeFanLiReward>(kRebateRows + "0/BtnGet");
  EXPECT_EQ(Claim(kRebateRows + "0/BtnGet"), 20'000);
  EXPECT_TRUE(IsShown(kRebateRows + "0/BtnHasGet"));
  EXPECT_EQ(TextOf(kRebateRows + "1/BtnBuy/CurrentV"), "18 / 30");

  // Five billion does not fit in 32 bits. Wrapped around it would be 705,032,704, so a text that
  // starts with 50 shows that the amount came through whole.
  Push(Actor_GetChargeFanLiReward{.Gold = 5'000'000'000});
  EXPECT_THAT(TextOf("Window_Get/Layout/1/Image/Text"), testing::StartsWith("50"));
}

TEST_F(Packs, ARefusedConsecutivePackUnlocksNothing) {
  LogIn();
  TapInHall("Offers/LeiChong/Button");
  ExpectPaymentRefusalAsTip("Window_LeiChong/Data/1/BuyBtn");
  EXPECT_TRUE(IsShown("Window_LeiChong/Data/2/LockState"));
}

TEST_F(Packs, TheVipGiftIsBoughtAndItsFirstClosingIsQuestioned) {
  LogIn();
  TapInHall("Offers/DayLimitGift/Button");
  Snapshot("Window_DayLimitGift");
  EXPECT_EQ(TextOf("Window_DayLimitGift/BuyButton/Text"), "128元 限时抢购");
  EXPECT_EQ(TextOf("Window_DayLimitGift/Items/103/Value"), "齐射卡x10");
  const std::string timeLeft = TextOf("Window_DayLimitGift/Time");
  Wait(1.1);
  EXPECT_NE(TextOf("Window_DayLimitGift/Time"), timeLeft);

  // Only the first tap on the close button raises a question. After it is declined the queue is
  // empty, and the second tap closes the window.
  NoviceComponent::Instance()->FirPoputUpQueue = {WinEnum::Win_FanLi};
  TapAndWait("Window_DayLimitGift/BtnClose");
  Decline();
  EXPECT_TRUE(NoviceComponent::Instance()->FirPoputUpQueue.empty());
  TapAndWait("Window_DayLimitGift/BtnClose");
  EXPECT_FALSE(IsWindowOpen(WinEnum::Win_DayLimitGift));

  TapInHall("Offers/DayLimitGift/Button");
  EXPECT_EQ(BuyForMoney("Window_DayLimitGift/BuyButton"), 2'300'000);
  CloseWindow(WinEnum::Win_DayLimitGift);
  TapInHall("Offers/DayLimitGift/Button");
  ExpectPaymentRefusalAsTip("Window_DayLimitGift/BuyButton");
}

// The gift lasts until the next midnight, so at midnight it has a whole day left.
TEST_F(Packs, TheVipGiftsCountdownHasAWholeDayLeftAtMidnight) {
  constexpr int64_t kMillisecondsPerDay = 86'400'000;
  LogIn();
  TapInHall("Offers/DayLimitGift/Button");
  const std::string firstShown = TextOf("Window_DayLimitGift/Time");
  ASSERT_TRUE(WaitUntil([&] { return TextOf("Window_DayLimitGift/Time") != firstShown; }, 2));
  // Whole-number division drops the part of the day already gone, and adding 1 moves on to the
  // next day. At 90,000,000 ms that is day 1, so the result is 172,800,000. The days are those of
  // UTC.
  const int64_t nextMidnight =
      (Engine::Clock::UtcMilliseconds() / kMillisecondsPerDay + 1) * kMillisecondsPerDay;
  // The countdown has just ticked, so it ticks next at midnight.
  Engine::Clock::SetVirtual(nextMidnight - 1000);
  // Just over the second that is left, so the clock passes midnight and the text is read before
  // the following tick.
  Wait(1.05);
  EXPECT_EQ(TextOf("Window_DayLimitGift/Time"), "24时0分0秒");
}

TEST_F(Packs, TheOneYuanPackClosesWhenBought) {
  LogIn();
  TapInHall("YiYuanLiBao/YiYuanLiBaoBtn");
  Snapshot("Window_YiYuanLiBao");
  ExpectPearlRefusalAsTip("Window_YiYuanLiBao/BuyButton");
  EXPECT_EQ(BuyForPearls("Window_YiYuanLiBao/BuyButton", 10), 60'000);
  EXPECT_FALSE(IsWindowOpen(WinEnum::Win_YiYuanLiBao));
}

TEST_F(Packs, ClosingOpensTheNextPopupAndAMissingCatalogueSellsNothing) {
  LogIn();
  TapInHall("Offers/FanLi/Button");
  NoviceComponent::Instance()->FirPoputUpQueue = {WinEnum::Win_DiscountStore,
                                                  WinEnum::Win_DayLimitGift};
  // The model itself goes, not just its list. The next popup still opens but can only show a tip,
  // and closing it drops the last one in the queue unopened. A pack opened from the hall then has
  // no price to ask for, so no dialog may appear.
  ChargeComponent::Instance()->GameChargeModel = {};
  TapAndWait("Window_FanLi/BtnClose");
  EXPECT_EQ(LastTip(), "数据拉取中，请稍后重试");
  TapAndWait("Window_DiscountStore/BtnClose");
  EXPECT_TRUE(NoviceComponent::Instance()->FirPoputUpQueue.empty());
  EXPECT_FALSE(IsWindowOpen(WinEnum::Win_DayLimitGift));

  TapInHall("YiYuanLiBao/YiYuanLiBaoBtn");
  TapAndWait("Window_YiYuanLiBao/BuyButton");
  EXPECT_EQ(DialogText(), "");
}

}  // namespace
}  // namespace ZoHotfix
