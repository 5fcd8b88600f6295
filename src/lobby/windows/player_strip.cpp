/*
 * Fills the strip from two sources: a user record handed in by the caller, and the VIP level that
 * the charge component holds when its message arrives. Both paths write the same VIP text, so the
 * later one wins. The balance counters are created once in Init and only refreshed after that.
 */
#include "lobby/windows/player_strip.h"

#include "account/model/charge_component.h"
#include "ui/widgets/head_picture.h"

namespace ZoHotfix {

void PlayerStrip::Init() {
  counters = {FollowBalance(txtGoldCoin, ItemIdType::Gold),
              FollowBalance(txtRedDiamond, ItemIdType::RedJewel),
              FollowBalance(txtPearl, ItemIdType::Pearl)};
  Listen(Msg::VipInfoGet, &PlayerStrip::ShowVipBadge);

  OpensOnTap(UserImgBtn, WinEnum::Win_Setting);
  OpensOnTap(VipButton, WinEnum::Win_Vip);
  OpensOnTap(btnHelp, WinEnum::Win_Help);
  OpensOnTap(Find<Button>("TopHead/GoldCoinButton"), WinEnum::Win_Shop);
  OpensOnTap(Find<Button>("TopHead/RedDiamondButton"), WinEnum::Win_Exchange);
}

void PlayerStrip::ShowUser(const User& user) {
  txtNickName->SetText(user.NickName);
  txtVip->SetText(Format("VIP {0}", user.VIP));
  ShowHead(UserImg, user.Icon);
  for (const Ref<BalanceCounter>& counter : counters) {
    counter->Refresh();
  }
}

void PlayerStrip::ShowVipBadge() {
  // A negative level counts as 0, which reads "VIP 0" and hides the badge. Level 3 shows the badge
  // with the picture Prefabs/VIP/V3.
  const int level = std::max(ChargeComponent::Instance()->GetRoleVipLevel(), 0);
  txtVip->SetText(Format("VIP {0}", level));
  vipIcon->GetNode().SetActive(level > 0);
  if (level > 0) {
    ShowPicture(vipIcon, PictureOf(Format("Prefabs/VIP/V{0}", level)));
  }
}

}  // namespace ZoHotfix
