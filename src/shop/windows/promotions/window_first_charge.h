// The first-charge packs, which pay on three days, and on a second page the login reward.
#pragma once

#include "engine/widgets/list_view.h"
#include "proto/game/charge.h"
#include "shop/windows/promotions/promotion.h"

namespace Tavrel::UI {

// Keeps the last state and the chosen tier between redraws, so changing the page or the tier needs
// no request. The toggles themselves hold which page is on.
class Window_FirstCharge : public Promotion {
 public:
  void RegisterActions() override;
  void Open() override;

 private:
  void Init() override;
  void CustomMessage();
  void OnState(const Actor_GetUserFirstCharge& state);
  void ShowPage();

  void ShowFirstCharge();
  void ChooseTier(int tier);
  void FillRow(Node row, const FirstChargeActConfig& config, int index);
  void ShowRowButton(Node row, const FirstChargeActConfig& config);
  bool IsClaimed(const FirstChargeActConfig& config) const;
  bool IsDue(const FirstChargeActConfig& config) const;
  void OnRowClaimed(const Actor_GetUserFirstChargeReward& answer);

  void ShowLoginReward();
  void OnLoginRewardClaimed(const Actor_GetLoginReward& answer);

  Bound<ListView> scrollList{this, "First/ScrollView"};
  Bound<Button> BtnClose{this, "BtnClose"};
  Bound<Toggle> ChargeToggle{this, "TypeChange/1"};
  Bound<Toggle> LoginToggle{this, "TypeChange/2"};
  Bound<Node> ChargeTrans{this, "First"};
  Bound<Node> LoginTrans{this, "Login"};

  // Empty until the first answer; both pages return early while it is.
  Optional<Actor_GetUserFirstCharge> userChargeAndLoginData;
  // The claims of the last answer and those made since. IsClaimed reads this list, not the
  // RerwardStates inside userChargeAndLoginData.
  std::vector<UserFirstChargeState> UserFirstChargeStateList;
  // The chosen tier, from 1, as in FirstChargeActConfig::Index.
  int currentIndex = 1;
};

}  // namespace Tavrel::UI
