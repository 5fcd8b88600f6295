// Three gold mines. Buying a mine's good earns a dig, which takes a share of its pool.
#pragma once

#include "proto/common/records.h"
#include "shop/windows/promotions/promotion.h"

namespace Tavrel::UI {

class Window_ChargeChou : public Promotion {
 public:
  void Open() override;

 private:
  void Init() override;
  void OnGetChargeChouData(const Actor_GetChargeChouData& data);
  void ChooseMine(int type);
  void SetShowData();
  void ShowPool(const ChargeChouData& mine);
  void OnChargeChouAction(const Actor_ChargeChouAction& dig);

  Bound<Button> BtnClose{this, "BtnClose"};
  Bound<Button> BtnBuy{this, "BtnBuy"};
  Bound<Text> buyLabel{this, "BtnBuy/Text"};
  Bound<Text> TipsText{this, "Tips/Text"};
  Bound<Image> RewardImageType{this, "Reward/RewardType"};
  Bound<Text> RewardValueText{this, "Reward/PoolValue"};
  Bound<Button> BtnHelp{this, "BtnHelp"};
  Bound<Node> MenuTrans{this, "Menu"};

  std::vector<ChargeChouData> currentChargeChouDatas;
  int currentSelectType = 1;
};

}  // namespace Tavrel::UI
