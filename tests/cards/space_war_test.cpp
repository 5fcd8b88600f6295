/*
 * Drives the space war window by taps on node paths and reads back its texts, coins and balances.
 * The first test plays a live round, where the server deals and keeps the time; the others mostly
 * enter a still table and push the bets and state changes themselves. A round goes from betting to
 * the result and on to the settled table, so the order of waits and pushes is part of each test.
 */
#include <gmock/gmock.h>

#include "card_table_test.h"
#include "standin/features/cards.h"

namespace ZoHotfix {
namespace {

using testing::ElementsAre;
using testing::EndsWith;

class SpaceWar : public CardTableTest {
 protected:
  SpaceWar() : CardTableTest("Window_SpaceWar") {}

  void SetUp() override {
    // Names GameTest directly, so a SetUp in CardTableTest would not run; the login then opens the
    // way to the lobby that Enter taps in.
    GameTest::SetUp();
    LogIn();
  }

  void Enter() { TapAndWait("Window_Lobby/Activity/Games/SpaceWar/Button"); }

  // A table that does only what the test pushes.
  void EnterStill(const Actor_EnterSpaceWar& table) {
    // The replacement has to be in place before the tap, because the tap is what asks for the
    // table.
    Server().Replace<Actor_EnterSpaceWar>(table);
    Enter();
  }

  int CoinsOn(int position) const {
    // Two children of the node are not coins, so a pile without coins reads 0.
    return At(Format("ActionPanel/{0}/Coins", position)).ChildCount() - 2;
  }
  std::string NetGold() const { return Reads("Result/SelfResult/CoinInfo/Gold/Text"); }
};

TEST_F(SpaceWar, ARoundIsPlayedAndPaidAlthoughThePlayerStepsOut) {
  const int64_t before = Gold();
  Enter();
  Press("SeatList/Seat2/SeatBtn");
  EXPECT_EQ(Reads("SeatList/Seat2/Info/nickName"), Me().profile.NickName);
  Press("SelectPanel/Gold/2");
  Press("ActionPanel/1/BetBtn");
  Press("SelectPanel/RedDiamondToggle");
  Press("ActionPanel/4/BetBtn");
  // The stake leaves the balance at the bet and not at the result, which is why the final check
  // compares with the gold from before the round.
  EXPECT_EQ(Gold(), before - 50'000);
  EXPECT_EQ(Reads("ActionPanel/4/SelfBet/RedDiamond/Text"), "5000");

  Press("CloseBtn");
  Wait(5);
  Enter();
  // The window was closed in between, so this bet can only come back with the new entry; 5万 is the
  // 50'000 staked above.
  EXPECT_EQ(Reads("ActionPanel/1/SelfBet/Gold/Text"), "5万");
  EXPECT_GE(CoinsOn(1), 2);
  EXPECT_TRUE(Shows("SelectPanel/Gold/1/Select"));
  Wait(2.5);
  Snapshot("Window_SpaceWar");

  ASSERT_TRUE(Appears("ActionPanel/4/CardList/5/UnShow"));
  // The two bets made earlier would otherwise still be among the received requests, and the check
  // for no bet after the deal would fail.
  Server().ForgetReceived();
  Press("ActionPanel/2/BetBtn");
  EXPECT_TRUE(Server().Received<Actor_SpaceWarBetAction>().empty());

  ASSERT_TRUE(Appears("Result"));
  Snapshot("Window_SpaceWar-result");
  // The dealer's hand is compared with a strict greater-than, so equal types count as a loss. The
  // cards are random, so the expected outcome is worked out from the hands on display.
  const bool hasWon = Server::TableTypeOf(HandAt("ActionPanel/1/CardList")) >
                      Server::TableTypeOf(HandAt("MainPersonPanel/Data/CardList"));
  // A win gives back the stake and as much again, so the balance ends 50'000 above its start and
  // not level with it.
  EXPECT_EQ(Gold(), before + (hasWon ? 50'000 : -50'000));
  EXPECT_EQ(NetGold(), hasWon ? "<color=lime>50000</color>" : "<color=red>-50000</color>");
  EXPECT_EQ(Reads("HeadInfo/GoldCoinButton/num"), WanOrYi(Gold(), 2));
  EXPECT_EQ(Reads("HeadInfo/RedDiamondButton/num"), WanOrYi(RedDiamonds(), 2));
  Press("Result/Background");
  Wait(1.5);
  Snapshot("Window_SpaceWar-settled");

  ASSERT_TRUE(Appears("HistoryResult/List/Result (12)/Current"));
  EXPECT_EQ(Shows("HistoryResult/List/Result (12)/1/Win"), hasWon);
  EXPECT_FALSE(Shows("ActionPanel/1/SelfBet"));
  Press("HelpInfoBtn");
  Snapshot("Window_SpaceWar-help");
}

TEST_F(SpaceWar, ATieLosesAndOnlyTheCurrencyThatThePlayerStakedLeavesAWinner) {
  EnterStill({.State = 1, .WaitTime = 9500});
  // The wait is in milliseconds and whole seconds are shown rounded down: 9500 reads as 9, and a
  // second later 8500 reads as 8.
  EXPECT_THAT(Reads("ActionPanel/Tips"), EndsWith("剩余 9 秒"));
  const int64_t me = Me().profile.UserId;
  Push(Actor_SpaceWarBetAction{.UserId = 1, .SelectPos = 1, .BetGold = 100'000});
  Push(Actor_SpaceWarBetAction{.UserId = 1, .SelectPos = 2, .BetRedDiamond = 10'000});
  Push(Actor_SpaceWarBetAction{.UserId = me, .SelectPos = 2, .BetGold = 30'000});
  Wait(1);
  EXPECT_THAT(Reads("ActionPanel/Tips"), EndsWith("剩余8秒"));
  EXPECT_EQ(CoinsOn(1), 3);
  EXPECT_FALSE(Shows("ActionPanel/1/SelfBet"));
  EXPECT_EQ(Reads("ActionPanel/2/TotalBet/RedDiamond/Text"), "10000");

  // The first entry is the dealer's and has type 7. Position 1 ties with 7 and loses, position 2
  // wins with 11. Positions 1 and 2 carry no cards, so their labels can come only from the pushed
  // types.
  Push(Actor_SpaceWarStateChange{.State = 3,
                                 .SpaceWardData = {{.Cards = {312, 205, 101, 401, 113}, .Type = 7},
                                                   {.Postion = 1, .Type = 7},
                                                   {.Postion = 2, .Type = 11}},
                                 .MyFinalGold = 57'000});
  Wait(2);
  EXPECT_THAT(HandAt("MainPersonPanel/Data/CardList"), ElementsAre(312, 205, 101, 401, 113));
  EXPECT_EQ(Reads("Result/Result/1"), "拼七  <color=red>负</color>");
  EXPECT_EQ(Reads("Result/Result/2"), "银十  <color=lime>胜</color>");
  // The net is the final gold less the player's own stake: 57'000 - 30'000 = 27'000. The stakes of
  // user 1 do not enter into it.
  EXPECT_EQ(NetGold(), "<color=lime>27000</color>");
  EXPECT_EQ(CoinsOn(1), 0);
  // The player staked gold on position 2, so the gold leaves the pile and the red diamond coin of
  // user 1 stays.
  EXPECT_EQ(CoinsOn(2), 1);

  // The next visit misses the rest phase, and must not inherit this one's bets.
  Press("Result/Background");
  Press("CloseBtn");
  Enter();
  EXPECT_EQ(CoinsOn(2), 0);
  Push(Actor_SpaceWarStateChange{.State = 3});
  EXPECT_EQ(NetGold(), "<color=white>0</color>");
}

TEST_F(SpaceWar, TheBalancesPickTheChips) {
  Me().SetCount(Server::kGold, 1'000'000);
  // The balances differ by one on purpose: exactly a million still gets 1万 as its fourth chip, one
  // more gets 5万.
  Me().SetCount(Server::kRedDiamond, 1'000'001);
  Wait(0.1);
  EnterStill({.State = 1});
  EXPECT_EQ(Reads("SelectPanel/Gold/1/Text"), "1000");
  EXPECT_EQ(Reads("SelectPanel/Gold/4/Text"), "1万");
  EXPECT_EQ(Reads("SelectPanel/RedDiamond/4/Text"), "5万");
}

TEST_F(SpaceWar, RefusalsAndMalformedPushesDrawWhatThereIs) {
  Server().Refuse<Actor_EnterSpaceWar>("牌桌已满");
  Enter();
  EXPECT_EQ(LastTip(), "牌桌已满");
  EXPECT_FALSE(IsShown("Window_SpaceWar"));

  EnterStill({.State = 9, .WaitTime = INT32_MIN});
  // With the two below this makes twenty records, and the last one lands in slot 16: each stands
  // three slots before its index, and the oldest three drop out. A field that is missing or no
  // number draws neither mark, while -1 draws a loss.
  Actor_SpaceWarRecords history{.Records = std::vector<std::string>(18, "-1|-1|-1|-1")};
  history.Records.insert(history.Records.end(), {"1|x", "1|-1|0|1|7"});
  Push(history);
  EXPECT_TRUE(Shows("HistoryResult/List/Result (15)/1/Win"));
  EXPECT_FALSE(Shows("HistoryResult/List/Result (15)/2/Lose"));
  EXPECT_FALSE(Shows("HistoryResult/List/Result (15)/4/Lose"));
  EXPECT_TRUE(Shows("HistoryResult/List/Result (16)/2/Lose"));
  EXPECT_TRUE(Shows("HistoryResult/List/Result (16)/Current"));

  Push(Actor_SpaceWarStand{.Users = {{.UserId = 5}}});
  Press("SeatList/Seat1/SeatBtn");
  EXPECT_TRUE(Server().Received<Actor_SpaceWarSelectStand>().empty());
  EXPECT_FALSE(Shows("SeatList/Seat2/Info"));

  // Two of the largest amounts on one position exceed 64 bits when added, and position 77 has no
  // panel.
  for (const int position : {1, 1, 77}) {
    Push(Actor_SpaceWarBetAction{.SelectPos = position, .BetGold = INT64_MAX});
  }
  Push(Actor_SpaceWarStateChange{.State = 3, .SpaceWardData = {{.Cards = {-5}, .Type = 99}}});
  EXPECT_TRUE(Appears("Result"));
  // The number of coins has a bound and does not grow with the amount.
  EXPECT_LT(CoinsOn(1), 50);
}

}  // namespace
}  // namespace ZoHotfix
