// The further games that a VIP may play.
#pragma once

#include "ui/widgets/window.h"

namespace ZoHotfix {

class Window_MoreGame : public AWindow {
 public:
  void Open() override;

 private:
  void Init() override;
  void StartCardGame();

  Bound<Button> BtnClose{this, "BtnClose"};
  Bound<Node> Game1Trans{this, "ScrollView/Viewport/Content/Game1"};
  Bound<Node> Game2Trans{this, "ScrollView/Viewport/Content/Game2"};
};

}  // namespace ZoHotfix
