// The player's VIP level, the way to the next, and the privileges of one level at a time.
#pragma once

#include "engine/widgets/slider.h"
#include "ui/widgets/window.h"

namespace ZoHotfix {

class Window_Vip : public AWindow {
 public:
  void Open() override;

 private:
  void Init() override;
  void ShowProgress(int current);
  void ShowPrivileges(int level);
  void FillLine(Node line, std::string privilege);
  void Page(int step);

  Bound<Button> CloseBtn{this, "BtnClose"};
  Bound<Text> TipsText{this, "Tips"};
  Bound<Text> LevelText{this, "Level"};
  Bound<Node> CurrentVipImg{this, "CurrentVip"};
  Bound<Node> NextVipImg{this, "NextVip"};
  Bound<Text> VipExpText{this, "VipExpBar/Tips"};
  Bound<Slider> VipExpBar{this, "VipExpBar"};
  Bound<Node> VipDesTrans{this, "VipDes"};
  Bound<Button> UnLockBtn{this, "UnLockBtn"};
  Bound<Button> LeftBtn{this, "LeftBtn"};
  Bound<Button> RightBtn{this, "RightBtn"};

  int CurrentShowLevel = 1;
};

}  // namespace ZoHotfix
