// Presents an item that the player has dug up for the first time.
#pragma once

#include "ui/widgets/window.h"

namespace Tavrel::UI {

class Window_FirstItemGet : public AWindow {
 public:
  void RegisterActions() override;

 private:
  void Init() override;
  void OnShowFirstItemGet(const MiningGameData* cell);
  void FillCard(const MiningGameData& cell);
  Routine Present();
  void Dismiss();
  void GoToBag();

  Bound<Button> CloseButton{this, "Black"};
  Bound<Node> InfoTrans{this, "Info"};
  Bound<Button> toBagButton{this, "Info/ToBagBtn"};
  Bound<Node> ActionTrans{this, "Action"};

  RoutineHandle presentation;
};

}  // namespace Tavrel::UI
