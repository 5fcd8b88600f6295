// The welfare hub's fortune cat, which is activated once and then gives gold for fortune.
#pragma once

#include "shop/windows/promotions/promotion.h"

namespace ZoHotfix {

class FortuneCatPanel : public Promotion {
 private:
  void Init() override;
  void ShowCatUI(const Actor_GetUserZhaoCaiInfo& cat);
  void OnClaimed(const Actor_GetZhaoCaiReward& answer);

  Bound<Text> score{this, "Score"};
  Bound<Text> gold{this, "Gold"};
  Bound<Text> cost{this, "Cost"};
  Bound<Button> buy{this, "Buy"};
};

}  // namespace ZoHotfix
