// The daily rebate: a reward for each amount that today's charge has reached.
#pragma once

#include "engine/widgets/list_view.h"
#include "shop/windows/promotions/promotion.h"

namespace Tavrel::UI {

class Window_FanLi : public Promotion {
 public:
  void Open() override;

 private:
  void Init() override;
  void OnGetChargeFanLiData(const Actor_GetChargeFanLiData& data);
  void FillRow(Node row, const ChargeFanLiData& tier);
  void OnGetChargeFanLiReward(const Actor_GetChargeFanLiReward& answer);

  Bound<ListView> scrollList{this, "ScrollView"};
  Bound<Button> BtnClose{this, "BtnClose"};

  int32_t toDayCharge = 0;
};

}  // namespace Tavrel::UI
