// The welfare hub's week card and month card.
#pragma once

#include "shop/windows/promotions/promotion.h"

namespace ZoHotfix {

class CardsPanel : public Promotion {
 private:
  void Init() override;
  void ShowCardUI(const Actor_GetUserCardInfo& info);
  void ShowBuyButton(const Ref<Button>& buy, const CardData& card);
  void OnClaimed(const Actor_GetUserCardReward& answer);

  Bound<Node> week{this, "Week"};
  Bound<Node> month{this, "Month"};
};

}  // namespace ZoHotfix
