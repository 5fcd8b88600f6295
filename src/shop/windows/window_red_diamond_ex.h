// Red packets by shots: every 200 shots buy the pick of one of three face-down packets.
#pragma once

#include "ui/widgets/window.h"

namespace ZoHotfix {

class Window_RedDiamondEx : public AWindow {
 public:
  void Open() override;

 private:
  void Init() override;
  void StartTurn();
  void ShowShots();
  void OnShot();
  void OnToggle10(bool isOn);
  void Pick(int number);
  void OnOpened(const Actor_GetRedPocketEx& prize);
  void TurnOver(int64_t amount);
  void OfferAnotherTurn(bool isOffered);

  Bound<Button> BtnClose{this, "BtnClose"};
  Bound<Node> continuePanel{this, "ContinueGet"};
  Bound<Button> BtnExitGet{this, "ContinueGet/NoContinue"};
  Bound<Button> BtnContinueGet{this, "ContinueGet/Continue"};
  Bound<Text> TotalFireCountText{this, "FireCount"};
  Bound<Toggle> Toggle10{this, "10Toggle"};
  Bound<Text> VipMaxText{this, "VipMax"};

  std::vector<Node> packets;
  // From 1; 0 before the turn's pick.
  int SelectIndex = 0;
};

}  // namespace ZoHotfix
