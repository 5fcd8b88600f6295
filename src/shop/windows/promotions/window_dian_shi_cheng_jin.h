// A gold pack whose price and bonus the player rolls on two reels.
#pragma once

#include "proto/game/charge.h"
#include "shop/windows/promotions/promotion.h"

namespace ZoHotfix {

class Window_DianShiChengJin : public Promotion {
 public:
  void Open() override;

 private:
  void Init() override;
  void OnGetDianShiChengJinDataResp(const Actor_GetDianShiChengJinData& offer);
  void DianShiChengJinDataRefreshResp(const Actor_DianShiChengJinDataRefresh& roll);
  // Whether the offer can be rolled or bought now. If not, a tip says why.
  bool IsReady() const;
  Routine OnSetPriceAndPercent(int finalPrice, int finalPercent);
  void ShowReels(std::optional<int> price, std::optional<int> percent);

  Bound<Button> BtnClose{this, "BtnClose"};
  Bound<Button> BtnHelp{this, "BtnHelp"};
  Bound<Button> BuyButton{this, "BuyButton"};
  Bound<Button> rollButton{this, "ButtonRandom"};
  Bound<Node> priceReel{this, "Info/ScrollViewPrice/Viewport/Content"};
  Bound<Node> percentReel{this, "Info/ScrollViewAddPercent/Viewport/Content"};

  Optional<Actor_GetDianShiChengJinData> dianShiChengJinData;
  bool IsInAnimation = false;
  RoutineHandle spin;
};

}  // namespace ZoHotfix
