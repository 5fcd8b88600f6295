// The card collection: sets of items that are handed in, complete, for rewards.
#pragma once

#include "proto/common/records.h"
#include "shop/windows/promotions/promotion.h"

namespace ZoHotfix {

class Window_ActivityCard : public Promotion {
 public:
  void Open() override;

 private:
  void Init() override;
  void OnGetActivityCardData(const Actor_GetActivityCardData& data);
  void TurnPage(int by);
  void SetData();
  void FillFocusSlot(Node slot, const ItemInfo& item);
  void OnGetActivityCardReward(const Actor_GetActivityCardReward& answer);
  int MaxIndex() const { return static_cast<int>(CurrentData.size()) - 1; }

  Bound<Button> BtnClose{this, "BtnClose"};
  Bound<Node> InfoTrans{this, "Info"};
  Bound<Button> LeftBtn{this, "LeftBtn"};
  Bound<Button> RightBtn{this, "RightBtn"};
  Bound<Button> GetRewardBtn{this, "GetRewardBtn"};

  std::vector<ActivityCardData> CurrentData;
  int Index = 0;
};

}  // namespace ZoHotfix
