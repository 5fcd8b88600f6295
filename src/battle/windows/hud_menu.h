// The HUD's ways to other windows: the menu, the shortcuts at the edge and the exit panel.
#pragma once

#include "ui/widgets/window.h"

namespace ZoHotfix {

class HudMenu : public AWindow {
 public:
  explicit HudMenu(Action onExit) : onExit(std::move(onExit)) {}

  // Folds everything away.
  void Reset();

 private:
  void Init() override;
  void InitMenu();
  void InitShortcuts();
  void ExitInfoInit();
  void Choose(WinEnum window);

  Bound<Button> btnMenu{this, "UpLeft/MenuBtn"};
  Bound<Node> entries{this, "UpLeft/MenuBtn/Menu"};
  Bound<Button> ChargeBtn{this, "Down/Gold/AddBtn"};
  Bound<Button> ExchangeBtn{this, "Down/RedDiamond/AddBtn"};
  Bound<Button> ZheKouLiBaoBtn{this, "MidRight/ZheKouLiBao/ZheKouLiBaoBtn"};
  Bound<Button> HuanLeDuoBaoBtn{this, "MidRight/HuanLeDuoBao/HuanLeDuoBaoBtn"};
  Bound<Button> NationalDayActivityBtn{this, "MidRight/NationalDayActivity"};
  Bound<Button> MoreMiniGameBtn{this, "Down/MoreMiniGame"};
  Bound<Node> ExitTrans{this, "ExitInfo"};

  Action onExit;
};

}  // namespace ZoHotfix
