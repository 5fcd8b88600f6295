// The places of the space-war table: the banker's hand, and a position that players bet on.
#pragma once

#include "activities/windows/cards/playing_card.h"
#include "activities/windows/space_war/chip_picker.h"
#include "core/text/format.h"
#include "proto/fwd.h"

namespace Tavrel::UI {

// Empty for a type that this client does not know.
std::string SpaceWarTypeName(int64_t type);

class TableHand : public AWindow {
 public:
  virtual void Clear();
  Routine Deal();
  Routine Reveal(std::vector<int32_t> codes);
  void ShowType(int64_t type);

 protected:
  void HideCards();

 private:
  void ShowCardList();

  Bound<Node> cardList{this, "CardList"};
  Bound<Node> typeLabel{this, "Type"};
};

class TablePosition : public TableHand {
 public:
  void Clear() override;
  void ShowBetTips(bool shown) { betTips.SetActive(shown); }
  void ShowBets(const SpaceWardPostionData& bets);
  void ShowOutcome(bool hasWon);

  // The coins of one bet, one after another from a point of the canvas.
  Routine ThrowCoins(Stake stake, Vec2 start);
  // Those of the bets that were made before the player came.
  void LayCoins(Stake total);
  // The topmost first.
  std::vector<Node> LyingCoins() const;
  static bool IsGold(Node coin) { return coin.Name() == "Gold"; }
  static void SendAway(Node coin, Node target);

 private:
  Node AddCoin(std::string_view kind);

  Bound<Node> betTips{this, "BetTips"};
  Bound<Node> coins{this, "Coins"};
};

// Fills "Gold/Text" and "RedDiamond/Text" below `holder`. The table writes 10000 and 12万.
void ShowStake(
    Node holder, Stake stake,
    std::string (*format)(int64_t) = [](int64_t amount) { return WholeWan(amount, kWan + 1); });

}  // namespace Tavrel::UI
