// The player's profile on one tab; the switches, the services and the change of account on the
// other.
#pragma once

#include "ui/widgets/window.h"

namespace ZoHotfix {

class Window_Setting : public AWindow {
 public:
  void RegisterActions() override;
  void Open() override;

 private:
  void Init() override;
  void WireSwitches();
  void OnTab(bool isAccount, bool isOn);
  // Short as in the top bar when the window opens; in full once a tab is chosen.
  enum class Balances { Short, InFull };
  void ShowProfile(Balances form);
  void ShowBalances();
  void ShowSwitches();
  void ShowRealName(bool isVerified);
  void VerifyRealName();

  Bound<Button> BtnClose{this, "BtnClose"};
  Bound<Toggle> BtnSetting{this, "BtnOnKeyGet/BtnSetting"};
  Bound<Toggle> BtnAccount{this, "BtnOnKeyGet/BtnAccount"};
  Bound<Node> SettingPlane{this, "Content/Setting"};
  Bound<Node> AccountPlane{this, "Content/Account"};
  Bound<Button> KeFu{this, "KeFu"};
  Bound<Button> ShiMing{this, "ShiMing"};
  Bound<Button> Vip{this, "Vip"};
  Bound<Button> ShouJi{this, "ShouJi"};
  Bound<Button> ChangeAccount{this, "Content/Setting/Button"};
  Bound<Image> UserImage1{this, "Content/Setting/UserHeadImage"};
  Bound<Image> UserImage2{this, "Content/Account/UserHead"};
  Bound<Text> SystemText{this, "System"};

  Ref<Sprite> unverifiedLook;
  Balances balances = Balances::Short;
};

}  // namespace ZoHotfix
