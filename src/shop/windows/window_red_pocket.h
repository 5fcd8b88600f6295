// Red packets by kills: three tiers, each of which opens at an amount of harm done.
#pragma once

#include "ui/widgets/window.h"

namespace ZoHotfix {

class Window_RedPocket : public AWindow {
 public:
  void Open() override;

 private:
  void Init() override;
  void Refresh();
  void ShowTier(int index, const Actor_GetRedPocketProgress& progress);
  void OnAttack(const Actor_AttackMonster& attack);
  void OnAutoToggle(bool isOn);

  void OnClaimed(const Actor_GetRedPocket& prize);
  void Reveal();
  void OnPanelTap();

  Bound<Button> BtnClose{this, "BtnClose"};
  Bound<Node> RedPocketProgressBar{this, "RedPocketProgressBar"};
  Bound<Toggle> AutoReceiver3{this, "AutoReceiver3"};
  Bound<Node> OpenRedPocket{this, "OpenRedPocket"};
  Bound<Button> OpenRedPacketBtn{this, "OpenRedPocket/Button"};
  Bound<Node> rewardImage{this, "OpenRedPocket/RewardImage"};

  RoutineHandle hidingPanel;
};

}  // namespace ZoHotfix
