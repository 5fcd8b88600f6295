// The welfare hub's seven-day sign-in.
#pragma once

#include "shop/windows/promotions/promotion.h"

namespace ZoHotfix {

// Takes rewards and marks from separate methods, so the marks can change after a claim without the
// rewards being drawn again.
class SignInPanel : public Promotion {
 public:
  void HideMarks();

 private:
  void Init() override;
  void ShowSignUI(const Actor_GetSign& signData);
  void ShowLastDay(const std::vector<ItemInfo>& rewards);
  void FillLastDaysReward(Node cell, const ItemInfo& reward);
  void ShowMarks(int daysSigned, bool isClaimedToday);
  void RenewSignData(const Actor_GetSignReward& signReward);
  // Takes the day from 1 to 7, since the boxes are named by their number.
  Node Box(int day) const { return BtnDayList.Find(ToText(day)); }

  Bound<Node> BtnDayList{this, "DayList"};
};

}  // namespace ZoHotfix
