// Switches the lobby between the hall, the welfare view, the stage select and the board.
#pragma once

#include "ui/widgets/window.h"

namespace ZoHotfix {

class LobbyViews : public AWindow {
 public:
  // The view is one of LobbyView.
  void OnMiningGameStateChange(const std::string& view);

 private:
  void Init() override;
  void ShowBoardBackground();

  Bound<Node> GameMenuTrans{this, "GameMenu"};
  Bound<Node> ActivityTrans{this, "Activity"};
  Bound<Node> Background2Trans{this, "Background2"};
  Bound<Node> BackgroundGameTrans{this, "BackgroundGame"};
  Bound<Node> BackgroundActivityTrans{this, "BackgroundActivity"};
  Bound<Node> StagePanelTrans{this, "StagePanel"};
  Bound<Node> GamePanelTrans{this, "GamePanel"};
};

}  // namespace ZoHotfix
