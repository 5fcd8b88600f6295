// What the next draw game is played for: the currency, the stake per hand and the number of hands.
#pragma once

#include "proto/fwd.h"
#include "ui/widgets/window.h"

namespace Tavrel::UI {

class StakePicker : public AWindow {
 public:
  explicit StakePicker(Action onHandsChanged) : onHandsChanged(std::move(onHandsChanged)) {}

  // Starts from the first gold stake and one hand.
  void Offer(const Actor_RichGameDataGet& configuration);
  // The buttons do nothing until the next offer.
  void Withdraw() { isOffered = false; }

  int BetType() const { return mBetType; }
  int BetNum() const { return mBetNum; }
  int HandCount() const { return mHandCount; }
  int64_t TotalCost() const { return int64_t{mBetNum} * mHandCount; }

  // While a game is on, a choice only earns a tip.
  bool isLocked = false;

 private:
  void Init() override;

  void FillRow(Node row, int currency, const std::vector<int32_t>& amounts);
  bool MayChoose() const;
  void ChooseBet(int currency, int amount, Node button);
  void StepHands(int step);
  void Mark(Node chosen);
  void UpdateShowInfo();

  Bound<Node> GoldBetButtonTrans{this, "SelectPanel/Gold"};
  Bound<Node> RedDiamondBetButtonTrans{this, "SelectPanel/RedDiamond"};
  Bound<Node> ShowInfoTrans{this, "SelectPanel/Info"};
  Bound<Button> AddHandButton{this, "Down/AddBtn"};
  Bound<Button> ReduceHandButton{this, "Down/ReduceBtn"};
  Bound<Text> HandText{this, "Down/ZhuShu"};

  Action onHandsChanged;
  bool isOffered = false;
  std::vector<int32_t> handCounts;
  int mBetType = ItemIdType::Gold;
  int mBetNum = 0;
  int mHandIndex = 0;
  int mHandCount = 1;
};

}  // namespace Tavrel::UI
