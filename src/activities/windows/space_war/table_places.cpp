/*
 * Draws the hands and betting places of the space-war table: cards dealt and turned up one by one,
 * bet totals, and coins that fly in, lie about and fly off. Dealing, revealing and throwing are
 * routines that pause between steps, while the rest takes effect at once. Coins are clones of two
 * hidden templates, and whether a node is active tells a coin from a template.
 */
#include "activities/windows/space_war/table_places.h"

#include "core/helpers/random_helper.h"
#include "core/text/format.h"
#include "engine/motion/tween.h"
#include "proto/common/records.h"
#include "ui/widgets/window.h"

namespace Tavrel::UI {
namespace {

constexpr std::string_view kTypeNames[] = {"散牌", "拼一", "拼二", "拼三", "拼四",
                                           "拼五", "拼六", "拼七", "拼八", "拼九",
                                           "拼十", "银十", "金十", "炸弹", "五小"};

constexpr double kSecondsPerCard = 0.01;
constexpr double kFlightSeconds = 0.1;
constexpr float kCoinScale = 0.7f;
constexpr int64_t kAmountPerCoin = 50'000;
constexpr int64_t kMostCoinsAtOnce = 24;

// Any amount above 0 gives at least one coin, and one more for each full 50,000: 1 gives 1,
// 120,000 gives 3, and from 1,150,000 on it stays at 24.
int64_t CoinsFor(int64_t amount) {
  return amount > 0 ? std::min(amount / kAmountPerCoin + 1, kMostCoinsAtOnce) : 0;
}

void Scatter(Node coin) {
  const auto x = static_cast<float>(RandomHelper::RandomNumber(-70, 70));
  const auto y = static_cast<float>(RandomHelper::RandomNumber(-50, 55));
  coin.SetLocalPosition(coin.LocalPosition() + Vec2{x, y});
}

}  // namespace

std::string SpaceWarTypeName(int64_t type) {
  // A type outside the table gives an empty name instead of reading past its end.
  return std::string(type >= 0 && type < std::ssize(kTypeNames) ? kTypeNames[type] : "");
}

void ShowStake(Node holder, Stake stake, std::string (*format)(int64_t)) {
  holder.Find<Text>("Gold/Text")->SetText(format(stake.gold));
  holder.Find<Text>("RedDiamond/Text")->SetText(format(stake.redDiamond));
}

void TableHand::Clear() {
  cardList.Hide();
  typeLabel.Hide();
  HideCards();
}

void TableHand::HideCards() {
  for (const PlayingCard& card : CardsOf(cardList)) {
    card.GetNode().Hide();
  }
}

void TableHand::ShowCardList() {
  cardList.Find("Line").Hide();
  cardList.Show();
}

Routine TableHand::Deal() {
  ShowCardList();
  for (const PlayingCard& card : CardsOf(cardList)) {
    card.TurnDown();
    card.GetNode().Show();
    PlaySound("deal");
    co_await Seconds(kSecondsPerCard);
  }
}

// Whoever enters during the settlement has seen no deal, so this shows the cards too.
Routine TableHand::Reveal(std::vector<int32_t> codes) {
  ShowCardList();
  const std::vector<PlayingCard> cards = CardsOf(cardList);
  // Stops at the shorter of the two lists, so surplus codes or cards are left alone. The codes are
  // taken by value because the routine pauses between cards and may outlive the caller's list.
  for (size_t i = 0; i < std::min(cards.size(), codes.size()); ++i) {
    cards[i].GetNode().Show();
    cards[i].TurnUp(codes[i]);
    PlaySound("settle");
    co_await Seconds(kSecondsPerCard);
  }
}

void TableHand::ShowType(int64_t type) {
  typeLabel.Get<Text>()->SetText(SpaceWarTypeName(type));
  typeLabel.Show();
}

void TablePosition::Clear() {
  TableHand::Clear();
  ShowBets({});
  betTips.Hide();
  Find("Result").Hide();
  // LyingCoins returns a list of its own, so destroying coins does not disturb the loop.
  for (const Node coin : LyingCoins()) {
    coin.DestroyNow();
  }
}

void TablePosition::ShowBets(const SpaceWardPostionData& bets) {
  const bool hasOwnBet = bets.MyBetGold > 0 || bets.MyBetRedDiamond > 0;
  Find("Select").SetActive(hasOwnBet);
  Find("SelfBet").SetActive(hasOwnBet);
  ShowStake(Find("SelfBet"), {bets.MyBetGold, bets.MyBetRedDiamond});
  ShowStake(Find("TotalBet"), {bets.TotalBetGold, bets.TotalBetRedDiamond});
  // Showing bets also puts away the cards of this place, so it has to come before a deal, not
  // after.
  HideCards();
}

void TablePosition::ShowOutcome(bool hasWon) {
  Find("Result").Show();
  Find("Result/Win").SetActive(hasWon);
  Find("Result/Lose").SetActive(!hasWon);
}

Node TablePosition::AddCoin(std::string_view kind) {
  // The clone starts where its template lies, which is the landing point that ThrowCoins reads. It
  // has to be shown, or LyingCoins would take it for a template.
  const Node coin = coins.Find(kind).Clone(coins);
  coin.SetScale(kCoinScale);
  coin.Show();
  return coin;
}

Routine TablePosition::ThrowCoins(Stake stake, Vec2 start) {
  const int64_t goldCoins = CoinsFor(stake.gold);
  // Gold coins go first, then red diamonds: a stake of 60,000 gold and 10,000 red diamonds throws
  // two gold coins and one red.
  for (int64_t i = 0; i < goldCoins + CoinsFor(stake.redDiamond); ++i) {
    const Node coin = AddCoin(i < goldCoins ? "Gold" : "RedDiamond");
    // The landing point must be read before the coin is moved to its start.
    const Vec2 end = coin.LocalPosition();
    coin.SetCanvasPosition(start);
    Tween::Move(coin, end, kFlightSeconds).Eased(Ease::Linear).OnComplete([coin] {
      // The coin is scattered after landing, since the flight would otherwise end by overwriting
      // the random offset.
      Scatter(coin);
    });
    co_await Seconds(kFlightSeconds);
  }
}

void TablePosition::LayCoins(Stake total) {
  const int64_t goldCoins = CoinsFor(total.gold);
  for (int64_t i = 0; i < goldCoins + CoinsFor(total.redDiamond); ++i) {
    // The same coins as ThrowCoins would leave, put down at once without a flight.
    Scatter(AddCoin(i < goldCoins ? "Gold" : "RedDiamond"));
  }
}

std::vector<Node> TablePosition::LyingCoins() const {
  std::vector<Node> lying = coins.Children();
  // The two templates are hidden.
  std::erase_if(lying, [](Node coin) { return !coin.IsActiveSelf(); });
  // The last child comes first, so a caller that takes coins in order starts from the end of the
  // pile.
  std::ranges::reverse(lying);
  return lying;
}

void TablePosition::SendAway(Node coin, Node target) {
  // A coin may still be flying in. Ending that flight first keeps two movements from pulling at
  // it, and keeps the old one from scattering it on arrival.
  Tween::KillAll(coin);
  Tween::MoveOnCanvas(coin, target.CanvasPosition(), kFlightSeconds)
      .Eased(Ease::Linear)
      .OnComplete([coin] { coin.Destroy(); });
}

}  // namespace Tavrel::UI
