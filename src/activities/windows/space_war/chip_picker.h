// The two rows of chips at the space-war table, and the switch between them.
#pragma once

#include "ui/window/a_window.h"

namespace Tavrel::UI {

// Amounts of both currencies.
struct Stake {
  int64_t gold = 0;
  int64_t redDiamond = 0;
};

class ChipPicker : public AWindow {
 public:
  // Offers chips that suit the balances, and chooses the first gold one.
  void SetBetList(Stake balances);
  Stake Chosen() const;

 private:
  void Init() override;

  Node RowOf(int currency) const;
  void FillRow(int currency, int64_t balance);
  void ShowRow(bool isRedDiamond);
  void Choose(int currency, Node chip, int64_t value);

  Bound<Node> GoldBetButtonTrans{this, "Gold"};
  Bound<Node> RedDiamondBetButtonTrans{this, "RedDiamond"};
  Bound<Toggle> RedDiamondToggleTrans{this, "RedDiamondToggle"};

  int CurrentBetType = 0;
  int64_t CurrentBetValue = 0;
};

}  // namespace Tavrel::UI
