#include <gmock/gmock.h>

#include "account/model/user_component.h"
#include "battle/model/map_helper.h"
#include "card_table_test.h"
#include "proto/game/player.h"
#include "standin/features/battle.h"
#include "standin/features/cards.h"
#include "ui/window/open.h"

namespace ZoHotfix {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr const char* kOwnHand = "ActionPanel/SelfCardPanel";
constexpr const char* kPrompt = "ActionPanel/SelfCardPanel/Tips";
constexpr const char* kStart = "ActionPanel/StartBtn";
constexpr const char* kChange = "ActionPanel/ChangeBtn";
constexpr const char* kCollect = "ActionPanel/GetRewardBtn";

class DrawGame : public CardTableTest {
 protected:
  DrawGame() : CardTableTest("Window_RichGame") {}

  void SetUp() override {
    GameTest::SetUp();
    LogIn();
  }

  void Open() {
    OpenWindow(WinEnum::Win_RichGame);
    Wait(0.1);
  }

  // The help covers the table at the first opening and must be closed before play. Later openings
  // do not show it, so they use Open alone.
  void SitDown() {
    Open();
    Press("HelpInfo/CloseBtn");
  }

  // The change button appears once the server's deal has arrived; the further wait gives the cards
  // time to turn. A failed ASSERT here leaves only this helper, and the calling test goes on.
  void Deal() {
    Press(kStart);
    ASSERT_TRUE(Appears(kChange));
    Wait(0.3);
  }

  // Takes kChange or kCollect. The round is over when the start button returns; a reward window,
  // if one has opened, is dismissed so that it does not cover the table for later taps.
  void Finish(const char* button) {
    Press(button);
    ASSERT_TRUE(Appears(kStart));
    if (IsWindowOpen(WinEnum::Win_Get)) {
      ASSERT_TRUE(WaitUntil([this] { return IsShown("Window_Get/Mask"); }));
      TapAndWait("Window_Get/Mask");
    }
    // The counters round to a hundred; the balances themselves follow the stand-in's.
    EXPECT_EQ(UserComponent::Instance()->User->Gold, Gold());
    EXPECT_EQ(UserComponent::Instance()->User->RedDiamond, RedDiamonds());
  }

  // Toggles the hold of a card: a second tap on the same slot releases it.
  void TapCard(int slot) { Press(Format("{0}/{1}", kOwnHand, slot)); }

  // By the stand-in's table.
  int64_t StakesWonBy(const std::string& hand) const {
    // Indexed by hand class and counted in whole stakes, with the stake itself included: class 0
    // loses it, class 1 just returns it, class 7 yields 25.
    constexpr int kStakes[] = {0, 1, 2, 3, 4, 6, 9, 25, 50, 250};
    return kStakes[Server::DrawClassOf(HandAt(hand))];
  }
};

TEST_F(DrawGame, OneHandIsPlayedFromTheBattlesMoreGames) {
  MapHelper::EnterBattle(1);
  Wait(2);
  Me().State<Server::Battle>().quietUntil = 1e9;
  TapAndWait("Down/MoreMiniGame");
  Snapshot("Window_MoreGame");
  EXPECT_FALSE(IsShown("Window_MoreGame/ScrollView/Viewport/Content/Game2"));
  TapAndWait("Window_MoreGame/ScrollView/Viewport/Content/Game1/BtnGameStart");
  EXPECT_FALSE(IsShown("Window_MoreGame"));
  Snapshot("Window_RichGame-help");
  Press("HelpInfo/CloseBtn");

  const int64_t before = Gold();
  Deal();
  const std::vector<int> dealt = HandAt(kOwnHand);
  // Only slot 2 is held, so after the change that card must be the same, while the first one must
  // have been replaced.
  TapCard(2);
  Snapshot("Window_RichGame");
  Finish(kChange);
  EXPECT_EQ(HandAt(kOwnHand)[1], dealt[1]);
  EXPECT_NE(HandAt(kOwnHand)[0], dealt[0]);
  // One stake of 1000 was paid at the deal, hence the minus 1: a hand worth 0 costs 1000, one
  // worth 4 leaves 3000 more than before.
  EXPECT_EQ(Gold(), before + 1000 * (StakesWonBy(kOwnHand) - 1));
  EXPECT_EQ(Reads("Down/Gold/Num"), WanOrYi(Gold(), 2));

  // After a finished round the first press only turns the cards face down. No second start request
  // goes out, which the count of 1 confirms.
  Press(kStart);
  EXPECT_THAT(HandAt(kOwnHand), Each(0));
  EXPECT_EQ(Server().Received<Actor_RichGameStart>().size(), 1);
}

TEST_F(DrawGame, TenHandsShareTheHoldsAndAreAllPaid) {
  SitDown();
  Press("SelectPanel/RedDiamond/2");
  Press("Down/AddBtn");
  EXPECT_EQ(Reads("SelectPanel/Info/TotalCost/Value"), "5000");
  const int64_t before = RedDiamonds();
  Deal();
  const std::vector<int> dealt = HandAt(kOwnHand);
  // Slot 1 is tapped twice and so released, leaving 3 and 4 held. The other hands show just the
  // held cards and keep the rest face down until the round ends.
  for (const int slot : {1, 3, 4, 1}) {
    TapCard(slot);
  }
  Wait(0.2);
  EXPECT_THAT(HandAt("OtherHand/10/Hand (9)"), ElementsAre(0, 0, dealt[2], dealt[3], 0));

  Finish(kChange);
  Snapshot("Window_RichGame-10");
  int64_t stakes = StakesWonBy(kOwnHand);
  for (int hand = 1; hand <= 9; ++hand) {
    stakes += StakesWonBy(Format("OtherHand/10/Hand ({0})", hand));
  }
  // Ten stakes of 500 were paid in advance: hands worth 14 stakes in total would raise the balance
  // by 500 * 4 = 2000. The prompt below names the gross sum, 7000 in that case.
  EXPECT_EQ(RedDiamonds(), before + 500 * (stakes - 10));
  EXPECT_THAT(Reads(kPrompt), HasSubstr(Format("【{0}红钻】", 500 * stakes)));
  EXPECT_EQ(Reads("Down/RedDiamond/Num"), WanOrYi(RedDiamonds(), 2));
}

TEST_F(DrawGame, TheSummaryOfFiftyHandsCountsThemAll) {
  SitDown();
  for (int press = 0; press < 3; ++press) {
    Press("Down/AddBtn");
  }
  EXPECT_EQ(Reads("Down/ZhuShu"), "50 手");
  // The balance as it will be once 50 hands of 1000 are paid for. Gold minus this value is
  // therefore the gross win that the prompt must name.
  const int64_t staked = Gold() - 50'000;
  Deal();
  TapCard(1);
  TapCard(5);
  Push(Actor_GlobalMessage{.Info = "首领来袭"});
  Push(Actor_GlobalMessage{.Info = "恭喜阿星在翻翻乐中赢得8万金币！"});
  EXPECT_THAT(Reads("GlobalMessage/Bg/Text"), HasSubstr("阿星"));
  Wait(0.2);
  // Slot 5 is held, so even the last of the 49 other hands must already show the player's own
  // fifth card.
  EXPECT_EQ(CardAt("OtherHand/50/Hand (49)/5"), HandAt(kOwnHand)[4]);
  Snapshot("Window_RichGame-50");

  Finish(kCollect);
  EXPECT_THAT(Reads(kPrompt), HasSubstr(Format("【{0}金币】", Gold() - staked)));
  EXPECT_EQ(Reads("Down/Gold/Num"), WanOrYi(Gold(), 2));
}

TEST_F(DrawGame, AGameThatIsLeftDoesNotReachIntoTheNextOpening) {
  SitDown();
  Deal();
  Press(kChange);
  // Leaves while the redraw is still under way, so that its delayed steps could fall into the next
  // opening.
  Press("CloseBtn");
  Confirm();
  // Clears the record, so any request found below was sent after the first game was left.
  Server().ForgetReceived();
  // Without this answer the reopened window knows neither stakes nor hand counts, so Start and Add
  // must have no effect. The wait of 1 gives leftovers of the old game time to show themselves.
  Server().Withhold<Actor_RichGameDataGet>();
  Open();
  EXPECT_FALSE(Shows("HelpInfo"));
  Press(kStart);
  Press("Down/AddBtn");
  Wait(1);
  EXPECT_TRUE(Server().Received<Actor_RichGameGetReward>().empty());
  EXPECT_TRUE(Server().Received<Actor_RichGameStart>().empty());
  EXPECT_EQ(Reads("Down/ZhuShu"), "1 手");
  EXPECT_THAT(HandAt(kOwnHand), Each(0));

  Press("CloseBtn");
  Server().Restore<Actor_RichGameDataGet>();
  Open();
  Deal();
  Finish(kCollect);
  EXPECT_EQ(Reads("Down/Gold/Num"), WanOrYi(Gold(), 2));
}

TEST_F(DrawGame, TheStakeIsFixedOnceSentAndRefusalsStepBack) {
  SitDown();
  // The start request is sent but stays unanswered, which is the state in which the stake may not
  // change.
  Server().Withhold<Actor_RichGameStart>();
  Press(kStart);
  Press("SelectPanel/Gold/3");
  EXPECT_EQ(LastTip(), "请先完成当前游戏再切换哦");
  EXPECT_EQ(Reads("SelectPanel/Info/Cost/Value"), "1000");
  // A refusal in place of the deal must free the table again; the Deal below relies on that.
  Push(Actor_RichGameStart{.Error = 1, .Message = "稍后再试"});
  EXPECT_EQ(LastTip(), "稍后再试");

  // Three cards instead of five and a result beyond the ten known classes: the missing slots stay
  // face down. Cards 105 and 305 share rank 5, so slot 3 is marked and slot 2, holding 209, is
  // not.
  Server().Replace<Actor_RichGameStart>(
      Actor_RichGameStart{.Cards = {{.Cards = {105, 209, 305}, .Result = 77}}});
  Deal();
  EXPECT_THAT(HandAt(kOwnHand), ElementsAre(105, 209, 305, 0, 0));
  EXPECT_TRUE(Shows("ActionPanel/SelfCardPanel/3/Show/Tips"));
  EXPECT_FALSE(Shows("ActionPanel/SelfCardPanel/2/Show/Tips"));
  // The first collecting is refused, yet the round stays open, so the same button works once the
  // answer has been replaced.
  Press(kCollect);
  EXPECT_EQ(LastTip(), "本局游戏已经结束");
  Server().Replace<Actor_RichGameGetReward>(Actor_RichGameGetReward{});
  Finish(kCollect);
  EXPECT_EQ(LastTip(), "很遗憾，这是一幅散牌，请再接再励！");
}

TEST_F(DrawGame, TheSummaryWeighsTheWholeMultipleAgainstTheHands) {
  SitDown();
  // Payouts are in tenths of a stake, indexed by Result: result 7 gives 250, so 25 times, or 25000
  // for a stake of 1000. The total is compared with the number of hands: 3 over ten hands is a
  // poor round, 1 over one hand breaks even. In the last game ten times 15 makes 150, so 15;
  // cutting each to 1 first would give only 10.
  const std::vector<int32_t> payouts = {0, 10, 20, 30, 40, 60, 90, 250, 500, 2500};
  struct Game {
    std::vector<int32_t> payouts;
    std::vector<int32_t> results;
    std::string prompt;
  };
  const Game games[] = {
      {{}, {3}, "<color=#F8F400>本居游戏结束，好运有没有降临呢？再试试吧 ！</color>"},
      {payouts, {0}, "<color=#F8F400>本居游戏结束，很遗憾好运没有降临！请再次尝试！</color>"},
      // Nothing was paid, and yet the hand was worth its stake.
      {payouts,
       {1},
       "<color=#F8F400>虚惊一场！本局游戏总计</color><color=lime>【1】</color>"
       "<color=#F8F400>倍, 获得</color><color=lime>【1000金币】</color>"},
      {payouts,
       {7},
       "<color=#F8F400>!!!简直不可思议，本轮游戏竟有</color><color=lime>【25】</color>"
       "<color=#F8F400>倍, </color><color=lime>【25000金币】</color>"
       "<color=#F8F400>收入囊中!</color>"},
      {payouts,
       {2, 1, 0, 0, 0, 0, 0, 0, 0, 0},
       "<color=#F8F400>似乎运气还不够? 本局游戏总计</color><color=lime>【3】</color>"
       "<color=#F8F400>倍, 获得</color><color=lime>【3000金币】</color>"},
      // The tenths are added up before they are made whole.
      {{0, 15},
       std::vector<int32_t>(10, 1),
       "<color=#F8F400>!!!简直不可思议，本轮游戏竟有</color><color=lime>【15】</color>"
       "<color=#F8F400>倍, </color><color=lime>【15000金币】</color>"
       "<color=#F8F400>收入囊中!</color>"},
  };
  // An empty reward for every game, so the sums in the prompts can come only from the deal's
  // results and the pushed payouts.
  Server().Replace<Actor_RichGameGetReward>(Actor_RichGameGetReward{});
  for (const Game& game : games) {
    // Pushed into the open window, so each round is reckoned with its own payout table.
    Push(Actor_RichGameDataGet{
        .GoldBets = {1000}, .MultipleReward = game.payouts, .HandCounts = {1, 10}});
    if (game.results.size() == 10) {
      Press("Down/AddBtn");
    }
    Actor_RichGameStart deal;
    for (const int32_t result : game.results) {
      deal.Cards.push_back({.Cards = {102, 205, 309, 411, 113}, .Result = result});
    }
    Server().Replace<Actor_RichGameStart>(deal);
    Deal();
    Finish(kCollect);
    EXPECT_EQ(Reads(kPrompt), game.prompt) << game.results.size() << " " << game.results[0];
    // The tip follows the empty reward and reads as a losing hand even where the prompt announces
    // a win.
    EXPECT_EQ(LastTip(), "很遗憾，这是一幅散牌，请再接再励！");
    if (game.results.size() == 10) {
      // Collected without a redraw, every other hand turns over all that it was dealt.
      EXPECT_THAT(HandAt("OtherHand/10/Hand (9)"), ElementsAre(102, 205, 309, 411, 113));
      EXPECT_TRUE(Shows("OtherHand/10/Hand (9)/Bg/CardType"));
    }
  }
}

TEST_F(DrawGame, WithOneHandCountTheHandButtonsDoNothing) {
  // The only count on offer is 10, yet the table stays at one hand, and the request must carry
  // that same 1.
  Server().Replace<Actor_RichGameDataGet>(
      Actor_RichGameDataGet{.GoldBets = {1000}, .HandCounts = {10}});
  SitDown();
  Press("Down/AddBtn");
  Press("Down/ReduceBtn");
  EXPECT_EQ(Reads("Down/ZhuShu"), "1 手");
  EXPECT_FALSE(Shows("OtherHand/10"));
  Press(kStart);
  ASSERT_EQ(Server().Received<Actor_RichGameStart>().size(), 1);
  EXPECT_EQ(Server().Received<Actor_RichGameStart>()[0].SelectHandNum, 1);
}

TEST_F(DrawGame, ATotalBeyond32BitsIsStillTooMuch) {
  // Ten hands of 300,000,000 cost 3,000,000,000, above the 32-bit limit of 2,147,483,647. Wrapped,
  // the sum would be negative and seem affordable; the start must be refused before any request is
  // sent.
  Server().Replace<Actor_RichGameDataGet>(
      Actor_RichGameDataGet{.GoldBets = {300'000'000}, .HandCounts = {1, 10}});
  SitDown();
  Press("Down/AddBtn");
  EXPECT_EQ(Reads("SelectPanel/Info/TotalCost/Value"), "300000万");
  Press(kStart);
  EXPECT_EQ(LastTip(), "金币不足哦！");
  EXPECT_TRUE(Server().Received<Actor_RichGameStart>().empty());
}

}  // namespace
}  // namespace ZoHotfix
