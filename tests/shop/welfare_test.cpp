/*
 * Goes through the tabs of Window_FuLi and checks that payouts, refusals and pushed messages reach
 * the screen. A test logs in, opens a tab by its button or by a window message, and compares what
 * Claim or BuyForPearls returns with the expected payout. Messages sent with Push then put the
 * window into states that the accounts do not have, such as empty rewards or a limit of zero.
 */
#include "proto/game/welfare.h"
#include "battle/model/map_helper.h"
#include "core/bus/bus.h"
#include "lobby/model/lobby_view.h"
#include "promotion_test.h"

namespace ZoHotfix {
namespace {

// These paths end in a slash, so that a day, a box number or a child's name can be appended
// directly.
const std::string kDays = "Window_FuLi/Infos/Daily/DayList/";
const std::string kOnline = "Window_FuLi/Infos/Online/";
const std::string kCat = "Window_FuLi/Infos/Cat/";
const std::string kPig = "Window_FuLi/Infos/Pig/";
const std::string kWeek = "Window_FuLi/Infos/Card/Week/";

class Welfare : public PromotionTest {
 protected:
  // A letter for each day: claimed, to be claimed today, next, or none.
  std::string Marks() const {
    std::string marks;
    for (int day = 1; day <= 7; ++day) {
      const std::string box = kDays + std::to_string(day);
      // The order decides when a box shows more than one sign: claimed wins over today's flag, and
      // that over the next day's. Three claimed days with the fourth due today read "cccT---".
      marks += IsShown(box + "/maskGet") ? 'c'
               : IsShown(box + "/Flag")  ? 'T'
               : IsShown(box + "/next")  ? 'n'
                                         : '-';
    }
    return marks;
  }
};

TEST_F(Welfare, SigningInPaysOnceADayAndTheSeventhDayStartsANewCycle) {
  LogIn();
  TapInHall("FuLi/FuLiBtn");
  Snapshot("Window_FuLi");
  EXPECT_EQ(Marks(), "cccT---");
  EXPECT_EQ(TextOf(kDays + "7/Kuang2/Name"), "红钻");
  EXPECT_EQ(Claim(kDays + "4"), 20'000 + 90'000);
  // Day 5 is only marked as next, so the tap on it below must be turned down until another day
  // comes.
  EXPECT_EQ(Marks(), "ccccn--");
  TapAndWait(kDays + "5");
  EXPECT_EQ(LastTip(), "今天已经签到过了");

  // The seventh day completes the cycle: all claimed marks go, and day 1 is the next one.
  Push(Actor_GetSignReward{.Day = 7});
  EXPECT_EQ(Marks(), "n------");
  // The largest int32 would overflow if a day were added to it. The only config is empty, so the
  // first box must not show a frame for a reward.
  Push(Actor_GetSign{.DayCount = INT32_MAX, .SignConfigs = {{}}});
  EXPECT_FALSE(IsShown(kDays + "1/Kuang"));
}

TEST_F(Welfare, OnlineRewardsOpenWithTime) {
  LogIn();
  TapInHall("ZaiXian/ZaiXianBtn");
  Snapshot("Window_FuLi-online");
  EXPECT_EQ(TextOf(kOnline + "Down/2/Count/Text"), "3/5");
  TapAndWait(kOnline + "Top/1/Get");
  EXPECT_EQ(LastTip(), "在线时长不足");
  EXPECT_EQ(Claim(kOnline + "Down/1/Image"), 50'000);
  EXPECT_TRUE(IsShown(kOnline + "Down/1/Status"));

  const std::vector<ItemInfo> gold{{.ItemId = 1, .Num = 5}};
  // 3725 seconds are 1 hour, 2 minutes and 5 seconds, and more than the 1800 (30 minutes) that box
  // 2 asks for, so it is unlocked. Index 99 is far out of range and index 3 has no rewards;
  // neither may disturb box 2, and box 3 stays hidden.
  Push(
      Actor_OnlineRewardData{.TodayOnlineTime = 3725,
                             .RewardDatas = {{.Type = 1, .Time = 1800, .Index = 2, .Rewards = gold},
                                             {.Type = 1, .Index = 99, .Rewards = gold},
                                             {.Type = 1, .Index = 3}}});
  EXPECT_EQ(TextOf(kOnline + "Top/Timer/Text"), "今日在线时长：1时2分5秒");
  EXPECT_EQ(TextOf(kOnline + "Top/2/Get/Timer/Text"), "30分钟");
  EXPECT_TRUE(IsShown(kOnline + "Top/2/Get/Unlock"));
  EXPECT_FALSE(IsShown(kOnline + "Top/3"));
  TapAndWait("Window_FuLi/BtnClose");
  // Box 2 was unlocked but not claimed, so the lobby still has something to point out.
  EXPECT_TRUE(IsShown("Activity/ZaiXian/TipsNotice"));
}

TEST_F(Welfare, TheCatPaysAndThenRests) {
  LogIn();
  TapInHall("ZhaoCaiMao/ZhaoCaiBtn");
  Snapshot("Window_FuLi-cat");
  // The refused attempt must not start the cat's rest, since the real claim follows on the same
  // button.
  ExpectRefusalAsTip<Actor_GetZhaoCaiReward>(kCat + "Buy");
  EXPECT_EQ(Claim(kCat + "Buy"), 1'200'000);
  EXPECT_EQ(TextOf(kCat + "Buy/Text"), "冷却中");
  EXPECT_THAT(TextOf(kCat + "Cost"), testing::EndsWith("秒后可领取"));
  // Clears the record of the claims above. An empty list after the next tap then proves that the
  // client holds back the request during the rest.
  Server().ForgetReceived();
  TapAndWait(kCat + "Buy");
  EXPECT_TRUE(Server().Received<Actor_GetZhaoCaiReward>().empty());

  // Only ZhaoCaiValue is set and the other fields keep their defaults. This ends the rest, and the
  // button now sells for 10 pearls.
  Push(Actor_GetUserZhaoCaiInfo{.ZhaoCaiValue = 7});
  EXPECT_EQ(TextOf(kCat + "Score"), "0");
  EXPECT_EQ(BuyForPearls(kCat + "Buy", 10), 60'000);
}

TEST_F(Welfare, ThePiggyBankIsSmashedUntilSoldOut) {
  LogIn("saver");
  TapInHall("CunQianGuan/CunQianGuanBtn");
  Snapshot("Window_FuLi-pig");
  EXPECT_EQ(TextOf(kPig + "Down/Slider/Tips"), "36/100");
  // Comes before the purchase, because the bank is sold out after it. The refusal must leave it on
  // sale.
  ExpectPearlRefusalAsTip(kPig + "Buy");
  EXPECT_EQ(BuyForPearls(kPig + "Buy", 60), 80'000);
  EXPECT_EQ(TextOf(kPig + "Buy/Price"), "售罄");
  TapAndWait(kPig + "Buy");
  EXPECT_EQ(LastTip(), "明日再来哦！");

  // The upper limit is left at 0, so a slider that divides by it has to cope with zero while the
  // text still shows both numbers.
  Push(Actor_GetUserCunQianBoxInfo{.TotalCharge = 50'000, .TodayCanBuyCount = 1});
  EXPECT_EQ(TextOf(kPig + "Down/Slider/Tips"), "50000/0");
}

TEST_F(Welfare, ACardIsBoughtAtItsFirstPriceAndThenClaimedDaily) {
  LogIn("saver");
  TapInHall("YueZhouKa/YueZhouKaBtn");
  Snapshot("Window_FuLi-cards");
  EXPECT_EQ(TextOf(kWeek + "CustomPrice"), "原价300");
  EXPECT_EQ(TextOf(kWeek + "Buy/Text"), "现在60");
  EXPECT_EQ(BuyForPearls(kWeek + "Buy", 60), 300'000);
  // The button that sold the card now claims its daily reward. A refusal must not use up the day,
  // so the claim after it still pays.
  ExpectRefusalAsTip<Actor_GetUserCardReward>(kWeek + "Buy");
  EXPECT_EQ(Claim(kWeek + "Buy"), 30'000);
  EXPECT_EQ(TextOf(kWeek + "Buy/Text"), "今日已领取");
  EXPECT_EQ(TextOf(kWeek + "Day"), "剩余天数:7");
}

TEST_F(Welfare, ClosingReturnsToTheViewBehindAndToTheFirstTab) {
  LogIn();
  // Puts the lobby into stage selection first, so that closing the hub has a view other than the
  // start page to return to.
  Publish(Msg::C2C_MiningGameStateChange, LobbyView::StageSelect);
  OpenWindow(WinEnum::Win_FuLi, WinMsg::ShowFuLi, "4");
  Wait(0.1);
  EXPECT_FALSE(IsShown("Window_Lobby/Background2"));
  TapAndWait("Window_FuLi/BtnClose");
  EXPECT_TRUE(IsShown("Window_Lobby/Background2"));

  // The hub was last opened with "4", but neither that nor the "6" given here may keep it from
  // starting on the daily tab.
  OpenWindow(WinEnum::Win_FuLi, WinMsg::ShowFuLi, "6");
  EXPECT_TRUE(IsShown("Window_FuLi/Infos/Daily"));
}

TEST_F(Welfare, TheHubPaysInBattleAndLeavesTheLobbyClosed) {
  LogIn();
  MapHelper::EnterBattle(1);
  Wait(2);
  TapAndWait("UpLeft/MenuBtn");
  TapAndWait("UpLeft/MenuBtn/Menu/Exit");
  TapAndWait("Window_Game/ExitInfo/ZhaoCaiMao/ZhaoCaiBtn");
  EXPECT_EQ(Claim(kCat + "Buy"), 1'200'000);
  TapAndWait("Window_FuLi/BtnClose");
  EXPECT_TRUE(IsShown("Window_Game/ExitInfo/ContinueBtn"));
  // In battle the hub was opened from the exit panel, so closing it must lead back there and not
  // bring up the lobby as well.
  EXPECT_FALSE(IsWindowOpen(WinEnum::Win_Lobby));
}

TEST_F(Welfare, ThePlaceholdersLoad) {
  LogIn();
  OpenWindow(WinEnum::Win_Store);
  Wait(0.5);
  Snapshot("Window_Win_Store");
  CloseWindow(WinEnum::Win_Store);
  OpenWindow(WinEnum::Win_SignIn);
  // Gives the window half a second to load and settle before its picture is taken.
  Wait(0.5);
  Snapshot("Window_SignIn");
  TapAndWait("Window_SignIn/Top/btnClose");
  EXPECT_FALSE(IsWindowOpen(WinEnum::Win_SignIn));
}

}  // namespace
}  // namespace ZoHotfix
