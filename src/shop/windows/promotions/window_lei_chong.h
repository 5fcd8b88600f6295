// The consecutive packs: in each of three tiers, three packs that are bought in order within a day.
#pragma once

#include "proto/game/charge.h"
#include "shop/windows/promotions/promotion.h"

namespace Tavrel::UI {

class Window_LeiChong : public Promotion {
 public:
  void Open() override;

 private:
  void Init() override;
  void OnGetUserChargeDetails(const Actor_GetUserChargeDetails& details);
  void ChooseTier(size_t tier);
  void ReflushLeiChongData();
  Ref<Toggle> TierToggle(size_t tier) const;

  Bound<Button> BtnClose{this, "CloseBtn"};
  Bound<Button> BtnHelp{this, "HelpBtn"};
  Bound<Node> PriceRewardsTrans{this, "Data"};
  Bound<Node> MenuTrans{this, "Menu"};

  // The tier that is shown, from 0.
  size_t priceType = 0;
  Optional<Actor_GetUserChargeDetails> UserChargeDetails;
};

}  // namespace Tavrel::UI
