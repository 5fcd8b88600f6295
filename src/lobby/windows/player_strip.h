// The top of the lobby: who the player is and what they own.
#pragma once

#include "ui/widgets/balance_counter.h"
#include "ui/widgets/window.h"

namespace ZoHotfix {

// Binds the strip's nodes to typed members by path and keeps one counter per balance. Init sets up
// the counters, the taps and the VIP message, and the owner calls ShowUser whenever it has a fresh
// user record.
class PlayerStrip : public AWindow {
 public:
  void ShowUser(const User& user);

 private:
  void Init() override;
  void ShowVipBadge();

  Bound<Text> txtNickName{this, "PlayerState/PlayerName/nickName"};
  Bound<Image> UserImg{this, "PlayerState/headImg"};
  // The same node as UserImg: the picture itself is the button.
  Bound<Button> UserImgBtn{this, "PlayerState/headImg"};
  Bound<Text> txtVip{this, "PlayerState/Vip/VipTxt"};
  Bound<Image> vipIcon{this, "PlayerState/Vip/VipIcon"};
  Bound<Button> VipButton{this, "PlayerState/Vip/vip"};
  Bound<Text> txtGoldCoin{this, "TopHead/GoldCoinButton/num"};
  Bound<Text> txtRedDiamond{this, "TopHead/RedDiamondButton/num"};
  Bound<Text> txtPearl{this, "TopHead/PearlButton/num"};
  Bound<Button> btnHelp{this, "TopHead/DescriptionButton"};

  // Empty until Init has run.
  std::vector<Ref<BalanceCounter>> counters;
};

}  // namespace ZoHotfix
