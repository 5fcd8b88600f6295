// The welfare hub's piggy bank, whose savings the player buys with pearls.
#pragma once

#include "engine/widgets/slider.h"
#include "shop/windows/promotions/promotion.h"

namespace ZoHotfix {

class PiggyBankPanel : public Promotion {
 private:
  void Init() override;
  void ShowPigUI(const Actor_GetUserCunQianBoxInfo& bank);
  void ShowVipProgress(int32_t totalCharge);

  Bound<Text> gold{this, "Gold"};
  Bound<Text> capacity{this, "Down/Text"};
  Bound<Text> vipLevel{this, "Down/VIP"};
  Bound<Slider> progress{this, "Down/Slider"};
  Bound<Text> progressText{this, "Down/Slider/Tips"};
  Bound<Text> smashesLeft{this, "Tips"};
  Bound<Button> buy{this, "Buy"};
};

}  // namespace ZoHotfix
