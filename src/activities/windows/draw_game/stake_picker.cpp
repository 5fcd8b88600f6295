/*
 * Turns the server's offer into two rows of stake buttons and keeps the currency, stake and number
 * of hands picked from them. Offer fills the rows and makes the first choice; taps then pass
 * through MayChoose before they change anything, and UpdateShowInfo redraws the totals. A step in
 * the number of hands calls onHandsChanged, but an offer does not, so the owner lays its table
 * itself afterwards.
 */
#include "activities/windows/draw_game/stake_picker.h"

#include "proto/game/activities.h"
#include "ui/widgets/lists.h"

namespace Tavrel::UI {

void StakePicker::Init() {
  OnSilentTap(AddHandButton, &StakePicker::StepHands, 1);
  OnSilentTap(ReduceHandButton, &StakePicker::StepHands, -1);
}

void StakePicker::Offer(const Actor_RichGameDataGet& configuration) {
  // Both flags come first: ChooseBet below goes through MayChoose and would otherwise leave the
  // old choice in place.
  isOffered = true;
  isLocked = false;
  handCounts = configuration.HandCounts;
  mHandIndex = 0;
  mHandCount = 1;
  FillRow(GoldBetButtonTrans, ItemIdType::Gold, configuration.GoldBets);
  FillRow(RedDiamondBetButtonTrans, ItemIdType::RedJewel, configuration.RedDiamondBets);
  const int firstBet = configuration.GoldBets.empty() ? 0 : configuration.GoldBets.front();
  ChooseBet(ItemIdType::Gold, firstBet, GoldBetButtonTrans.Find("1"));
}

void StakePicker::FillRow(Node row, int currency, const std::vector<int32_t>& amounts) {
  ShowSlots(NumberedChildren(row), amounts, this, [&](StakePicker*, Node button, int amount) {
    button.Find<Text>("Text")->SetText(WholeWan(amount));
    OnSilentTap(button.Get<Button>(), &StakePicker::ChooseBet, currency, amount, button);
  });
}

bool StakePicker::MayChoose() const {
  if (isOffered && isLocked) {
    ShowTips("请先完成当前游戏再切换哦");
  }
  return isOffered && !isLocked;
}

void StakePicker::ChooseBet(int currency, int amount, Node button) {
  if (MayChoose()) {
    mBetType = currency;
    mBetNum = amount;
    Mark(button);
    UpdateShowInfo();
  }
}

void StakePicker::StepHands(int step) {
  const int index = mHandIndex + step;
  // MayChoose comes first, so a locked picker gives its tip even at the end of the list. With
  // counts of 1, 10 and 50, a step from index 2 gives 3 and is ignored.
  if (MayChoose() && index >= 0 && index < std::ssize(handCounts)) {
    mHandIndex = index;
    mHandCount = handCounts[index];
    UpdateShowInfo();
    onHandsChanged();
  }
}

void StakePicker::Mark(Node chosen) {
  // Both rows are gone through, because a stake in one currency ends the choice in the other.
  for (const Node row : {Node(GoldBetButtonTrans), Node(RedDiamondBetButtonTrans)}) {
    for (const Node button : NumberedChildren(row)) {
      button.Find("Select").SetActive(button == chosen);
    }
  }
}

void StakePicker::UpdateShowInfo() {
  const std::string hands = Format("{0} 手", mHandCount);
  HandText->SetText(hands);
  ShowInfoTrans.Find("GoldImage").SetActive(mBetType == ItemIdType::Gold);
  ShowInfoTrans.Find("RedDiamondImage").SetActive(mBetType == ItemIdType::RedJewel);
  ShowInfoTrans.Find<Text>("Cost/Value")->SetText(WholeWan(mBetNum));
  ShowInfoTrans.Find<Text>("Count/Value")->SetText(hands);
  ShowInfoTrans.Find<Text>("TotalCost/Value")->SetText(WholeWan(TotalCost()));
}

}  // namespace Tavrel::UI
