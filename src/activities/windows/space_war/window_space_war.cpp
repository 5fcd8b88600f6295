/*
 * Shows one betting table, driven by the server's messages. An entry answer or a phase change goes
 * through TakeTable, which replaces the phase, the time left and the hands, and OnStateChange then
 * starts the display of that phase. A tap on a position only sends a bet; coins and totals change
 * when the bet comes back as a message. The player's own bets are summed in myBets, which the net
 * result and the flight of the coins both read, so it must last until the rest phase clears it.
 */
#include "activities/windows/space_war/window_space_war.h"

#include "account/model/user_component.h"
#include "activities/windows/space_war/side_panels.h"
#include "core/helpers/random_helper.h"
#include "core/text/format.h"
#include "proto/game/activities.h"
#include "ui/widgets/balance_counter.h"
#include "ui/widgets/head_picture.h"

namespace Tavrel::UI {
namespace {

constexpr int kMillisecondsPerSecond = 1000;
constexpr double kSecondsBetweenDeals = 0.1;
constexpr double kSecondsBeforeType = 0.01;
constexpr double kSecondsBeforeResult = 1;
constexpr double kSecondsBetweenCoins = 0.03;
// Of the coins on a position that the player has won on; the rest go to the other players.
constexpr int kOwnCoinPercent = 51;

// The tip pops up when a phase starts, onEntry is written once for a player who comes in
// mid-phase, and onTick is written by each countdown step. In the last two, {0} takes whole
// seconds.
struct PhaseTexts {
  std::string_view tip;
  std::string_view onEntry;
  std::string_view onTick;
};

// Indexed by the phase number, so the rows must keep the order of the Phase enum.
constexpr PhaseTexts kPhaseTexts[] = {
    {"休息一下吧！", "正在清扫战场...剩余 {0} 秒", "正在清扫战场...剩余{0}秒"},
    {"下注阶段", "请点击ABCD所在框选择援助对象...剩余 {0} 秒",
     "请点击壹贰叁肆所在框选择援助对象...剩余{0}秒"},
    {"发牌阶段", "正在发放战斗武器...剩余 {0} 秒", "正在发放战斗武器...剩余{0}秒"},
    {"结算阶段", "战斗一触即发...剩余 {0} 秒", "战斗一触即发...剩余{0}秒"},
};

// Null for a phase outside the table, as the server may send one. Callers then leave the old text
// standing.
const PhaseTexts* TextsOf(int phase) {
  return phase >= 0 && phase < std::ssize(kPhaseTexts) ? &kPhaseTexts[phase] : nullptr;
}

// A gain is lime, a loss red and exactly 0 white. It has the signature that ShowStake takes as its
// formatter, and writes the number in full.
std::string NetAmount(int64_t net) {
  const char* loserColour = net < 0 ? "red" : "white";
  return Format("<color={0}>{1}</color>", net > 0 ? "lime" : loserColour, net);
}

// Stops at the limits of int64_t, since plain signed addition would be undefined on overflow.
void AddTo(int64_t& sum, int64_t amount) {
  sum = SaturatingAdd(sum, amount);
}

}  // namespace

void Window_SpaceWar::Init() {
  OnSilentTap(HelpInfoBtn, [this] { HelpInfoPanel.Show(); });
  OnSilentTap(HelpInfoCloseBtn, [this] { HelpInfoPanel.Hide(); });
  OnSilentTap(closeBtn, &Window_SpaceWar::Leave);
  OnSilentTap(GameResultTrans.Find<Button>("Background"), [this] { GameResultTrans.Hide(); });
  FollowBalance(txtGoldCoin, ItemIdType::Gold, kWalletDecimals);
  FollowBalance(txtRedDiamond, ItemIdType::RedJewel, kWalletDecimals);

  Listen(&Window_SpaceWar::OnEnterSpaceWar);
  ListenForSuccess(&Window_SpaceWar::OnSpaceWarBetAction);
  Listen(&Window_SpaceWar::OnSpaceWarStateChange);

  chips = AddPanel<ChipPicker>("SelectPanel");
  banker = AddPanel<TableHand>("MainPersonPanel/Data");
  // Counted from 1, because the same number is the panel's name, the SelectPos of a bet and the
  // index into the hands, where 0 is the banker.
  for (int number = 1; number <= kPositionCount; ++number) {
    const std::string path = Format("ActionPanel/{0}", number);
    positions[number] = AddPanel<TablePosition>(path);
    OnSilentTap(Find<Button>(path + "/BetBtn"), &Window_SpaceWar::Bet, number);
  }
  AddPanel<HistoryStrip>("HistoryResult/List");
  AddPanel<SeatList>("SeatList");
}

void Window_SpaceWar::Open() {
  AWindow::Open();
  const User& user = *UserComponent::Instance()->User;
  chips->SetBetList({user.Gold, user.RedDiamond});
  ShowHead(LeftHeadTrans, user.Icon);
  LeftNameTrans->SetText(user.NickName);
  GameResultTrans.Hide();
  // Empties the table before the server is asked, so nothing of an earlier visit shows until the
  // answer arrives.
  OnReadyAction();
  Send(Actor_EnterSpaceWar{});
  WhileOpen(OnSecondTick());
}

void Window_SpaceWar::Leave() {
  Send(Actor_LeaveSpaceWar{});
  Close();
}

// Draws nothing itself: OnSpaceWarBetAction shows the bet once the server reports it. Taps outside
// the betting phase are dropped.
void Window_SpaceWar::Bet(int number) {
  if (GameState == kBetting) {
    const Stake chip = chips->Chosen();
    Send(Actor_SpaceWarBetAction{
        .SelectPos = number, .BetGold = chip.gold, .BetRedDiamond = chip.redDiamond});
  }
}

// A template, as the entry answer and the phase change are separate types that share these field
// names. It leaves myBets alone.
void Window_SpaceWar::TakeTable(const auto& message) {
  GameState = message.State;
  WaitTime = message.WaitTime;
  spaceWardData = message.SpaceWardData;
  ShowStake(MainPersonTrans.Find("CoinInfo"),
            {message.MainPersonGold, message.MainPersonRedDiamond});
  OnlineCountTrans.Find<Text>("Text")->SetText(Format("在线{0}人", message.OnlineCount));
}

void Window_SpaceWar::OnEnterSpaceWar(const Actor_EnterSpaceWar& answer) {
  if (TipIfRefused(answer)) {
    Close();
    return;
  }
  TakeTable(answer);
  if (const PhaseTexts* texts = TextsOf(GameState)) {
    txtTipsInfo->SetText(Format(texts->onEntry, WaitTime / kMillisecondsPerSecond));
  }
  // Only the change to the settlement tells what the player is paid.
  GameResultTrans.Find("SelfResult").Hide();
  // Must follow TakeTable, whose data it reads, and precede OnStateChange: it begins by clearing
  // the table and would wipe what the phase has just put there.
  RestoreBets();
  OnStateChange();
}

// The clearing also empties myBets, so the totals from the server are counted from nothing and a
// second entry answer does not double them.
void Window_SpaceWar::RestoreBets() {
  OnReadyAction();
  for (const auto& [number, position] : positions) {
    const SpaceWardPostionData bets = BetsOn(number);
    position->ShowBets(bets);
    position->LayCoins({bets.TotalBetGold, bets.TotalBetRedDiamond});
    CountOwnBet(number, {bets.MyBetGold, bets.MyBetRedDiamond});
  }
}

void Window_SpaceWar::OnSpaceWarStateChange(const Actor_SpaceWarStateChange& change) {
  TakeTable(change);
  // The net result is worked out on arrival, while myBets still holds this game's bets. The panel
  // around it appears later, at the end of OnSettlementAction.
  if (GameState == kSettlement) {
    ShowOwnResult({change.MyFinalGold, change.MyFinalRedDiamond});
  }
  // A closed window still takes over the data above but starts no animation.
  if (IsOpen()) {
    OnStateChange();
  }
  if (!change.Icon.empty()) {
    ShowHead(MainHeadTrans, change.Icon);
  }
}

void Window_SpaceWar::OnSpaceWarBetAction(const Actor_SpaceWarBetAction& bet) {
  auto entry = std::ranges::find(spaceWardData, bet.SelectPos, &SpaceWardPostionData::Postion);
  // The first bet on a position may find no record of it, so one is added for the sums to go into.
  if (entry == spaceWardData.end()) {
    entry = spaceWardData.insert(entry, SpaceWardPostionData{.Postion = bet.SelectPos});
  }
  AddTo(entry->TotalBetGold, bet.BetGold);
  AddTo(entry->TotalBetRedDiamond, bet.BetRedDiamond);

  const Stake stake{bet.BetGold, bet.BetRedDiamond};
  // The player's own bets return by the same message as everyone else's, and are told apart by
  // user id alone.
  const bool isOwn = bet.UserId == UserComponent::Instance()->User->UserId;
  if (isOwn) {
    AddTo(entry->MyBetGold, bet.BetGold);
    AddTo(entry->MyBetRedDiamond, bet.BetRedDiamond);
    CountOwnBet(bet.SelectPos, stake);
  }
  // Everything above is bookkeeping and runs even when the window is closed. The check on the
  // number also keeps at() below from throwing for a position that has no panel.
  if (!IsOpen() || !positions.contains(bet.SelectPos)) {
    return;
  }
  TablePosition& position = *positions.at(bet.SelectPos);
  // Own coins start from the balance of the currency staked, those of other players from the
  // online count.
  const Node wallet = (stake.redDiamond > 0 ? txtRedDiamond : txtGoldCoin)->GetNode();
  WhileOpen(position.ThrowCoins(stake, (isOwn ? wallet : OnlineCountTrans).CanvasPosition()));
  if (isOwn) {
    position.ShowBetTips(false);
  }
  OnBetAction();
}

void Window_SpaceWar::CountOwnBet(int number, Stake stake) {
  AddTo(myBets[number].gold, stake.gold);
  AddTo(myBets[number].redDiamond, stake.redDiamond);
}

// Net is the payment less all bets of the game. With 500 on one position, 300 on another and 1000
// paid, it shows 200 in lime; with nothing paid, -800 in red.
void Window_SpaceWar::ShowOwnResult(Stake paid) {
  Stake net = paid;
  for (const auto& [number, stake] : myBets) {
    AddTo(net.gold, SaturatingMultiply(stake.gold, -1));
    AddTo(net.redDiamond, SaturatingMultiply(stake.redDiamond, -1));
  }
  GameResultTrans.Find("SelfResult").Show();
  ShowStake(GameResultTrans.Find("SelfResult/CoinInfo"), net, NetAmount);
}

// Whole seconds are cut, not rounded: 2500 ms becomes 1500, 500 and 0, shown as 1, 0 and 0. At 0
// the text rests until TakeTable brings a new time.
Routine Window_SpaceWar::OnSecondTick() {
  while (true) {
    co_await Seconds(1);
    if (WaitTime > 0) {
      WaitTime = std::max(WaitTime - kMillisecondsPerSecond, 0);
      if (const PhaseTexts* texts = TextsOf(GameState)) {
        txtTipsInfo->SetText(Format(texts->onTick, WaitTime / kMillisecondsPerSecond));
      }
    }
  }
}

void Window_SpaceWar::OnStateChange() {
  if (const PhaseTexts* texts = TextsOf(GameState)) {
    ShowTips(texts->tip);
  }
  switch (GameState) {
    case kRest:
      OnReadyAction();
      break;
    case kBetting:
      for (const auto& [number, position] : positions) {
        position->ShowBetTips(true);
      }
      OnBetAction();
      break;
    case kDealing:
      WhileOpen(OnDealAction());
      break;
    case kSettlement:
      WhileOpen(OnSettlementAction());
      break;
    default:
      break;
  }
}

// Besides the rest phase, opening the window and RestoreBets use this to start from an empty
// table.
void Window_SpaceWar::OnReadyAction() {
  banker->Clear();
  for (const auto& [number, position] : positions) {
    position->Clear();
  }
  myBets.clear();
}

void Window_SpaceWar::OnBetAction() {
  PlaySound("bet");
  for (const auto& [number, position] : positions) {
    position->ShowBets(BetsOn(number));
  }
}

// A position without a record yields an empty one, so callers need not check. It is a copy, which
// stays valid when the table is replaced.
SpaceWardPostionData Window_SpaceWar::BetsOn(int number) const {
  const auto entry = std::ranges::find(spaceWardData, number, &SpaceWardPostionData::Postion);
  return entry != spaceWardData.end() ? *entry : SpaceWardPostionData{};
}

// Each deal is awaited before the next begins: the banker first, then the positions in ascending
// order.
Routine Window_SpaceWar::OnDealAction() {
  co_await banker->Deal();
  for (const auto& [number, position] : positions) {
    co_await Seconds(kSecondsBetweenDeals);
    position->ShowBetTips(false);
    co_await position->Deal();
  }
}

Routine Window_SpaceWar::OnSettlementAction() {
  // A copy, as the next phase may replace the table before this is through.
  const std::vector<SpaceWardPostionData> hands = spaceWardData;
  if (hands.empty()) {
    co_return;
  }
  const auto showLine = [this](int number, const std::string& text) {
    GameResultTrans.Find<Text>(Format("Result/{0}", number))->SetText(text);
  };
  co_await banker->Reveal(hands[0].Cards);
  banker->ShowType(hands[0].Type);
  showLine(0, SpaceWarTypeName(hands[0].Type));

  std::map<int, bool> outcomes;
  for (const auto& [number, position] : positions) {
    // Blanks the line first, as a position without a hand would otherwise keep the text of an
    // earlier game.
    showLine(number, "");
    if (number < std::ssize(hands)) {
      const SpaceWardPostionData& hand = hands[number];
      co_await position->Reveal(hand.Cards);
      co_await Seconds(kSecondsBeforeType);
      position->ShowType(hand.Type);
      // Strictly greater, so a tie goes to the banker: type 3 against 3 loses, 4 against 3 wins. A
      // position without a hand gets no entry and no payout.
      outcomes[number] = hand.Type > hands[0].Type;
      const char* verdict =
          outcomes[number] ? "  <color=lime>胜</color>" : "  <color=red>负</color>";
      showLine(number, SpaceWarTypeName(hand.Type) + verdict);
    }
  }

  co_await Seconds(kSecondsBeforeResult);
  GameResultTrans.Show();
  PlaySound("getreward");
  for (const auto& [number, hasWon] : outcomes) {
    co_await PayOut(number, hasWon);
  }
}

Routine Window_SpaceWar::PayOut(int number, bool hasWon) {
  const Ref<TablePosition> position = positions.at(number);
  position->ShowOutcome(hasWon);
  std::vector<Node> coins = position->LyingCoins();
  if (hasWon) {
    // Gold leaves first on a won position. The stable form keeps the topmost coin first within
    // each currency.
    std::ranges::stable_partition(coins, &TablePosition::IsGold);
  }
  for (const Node coin : coins) {
    // The rest phase may have swept it away by now.
    if (const Node winner = coin ? WinnerOf(TablePosition::IsGold(coin), number, hasWon) : Node()) {
      TablePosition::SendAway(coin, winner);
      co_await Seconds(kSecondsBetweenCoins);
    }
  }
}

// A lost position sends its coins to the banker. On a won one, a currency the player did not stake
// there stays put: with a gold bet only, the diamonds do not move. The roll decides only where a
// coin flies; the amounts shown come from the server.
Node Window_SpaceWar::WinnerOf(bool isGold, int number, bool hasWon) const {
  if (!hasWon) {
    return MainPersonTrans.Find(isGold ? "CoinInfo/Gold" : "CoinInfo/RedDiamond");
  }
  const auto own = myBets.find(number);
  if (own == myBets.end() || (isGold ? own->second.gold : own->second.redDiamond) <= 0) {
    return {};
  }
  const Node wallet = (isGold ? txtGoldCoin : txtRedDiamond)->GetNode();
  return RandomHelper::RandomNumber(0, 100) < kOwnCoinPercent ? wallet : OnlineCountTrans;
}

}  // namespace Tavrel::UI
