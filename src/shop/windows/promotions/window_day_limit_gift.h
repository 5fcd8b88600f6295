// Today's gift pack for the player's VIP level, on offer until midnight.
#pragma once

#include "shop/windows/promotions/promotion.h"

namespace ZoHotfix {

class Window_DayLimitGift : public Promotion {
 public:
  void Open() override;

 private:
  void Init() override;
  void ShowGift(const Charge& gift);
  void Leave();
  Routine OnTimeShow();

  Bound<Button> BtnClose{this, "BtnClose"};
  Bound<Button> BuyButton{this, "BuyButton"};
  Bound<Text> BuyButtonText{this, "BuyButton/Text"};
  Bound<Text> GoldText{this, "Items/1/Value"};
  Bound<Text> TimeText{this, "Time"};

  int32_t ShowChargeId = 0;
};

}  // namespace ZoHotfix
