/*
 * Shows the nodes that belong to the announced view and hides the others, so that one message
 * switches the whole lobby. The board also picks its background from the model.
 */
#include "lobby/windows/lobby_views.h"

#include "lobby/model/lobby_view.h"
#include "lobby/model/mining_game_component.h"

namespace ZoHotfix {

void LobbyViews::Init() {
  Listen(Msg::C2C_MiningGameStateChange, &LobbyViews::OnMiningGameStateChange);
}

void LobbyViews::OnMiningGameStateChange(const std::string& view) {
  // Every node is set on each change, so it doesn't matter which view came before.
  GameMenuTrans.SetActive(view == LobbyView::Hall);
  ActivityTrans.SetActive(view == LobbyView::Hall);
  BackgroundActivityTrans.SetActive(view == LobbyView::Welfare);
  Background2Trans.SetActive(view == LobbyView::StageSelect);
  StagePanelTrans.SetActive(view == LobbyView::StageSelect);
  BackgroundGameTrans.SetActive(view == LobbyView::Board);
  GamePanelTrans.SetActive(view == LobbyView::Board);
  if (view == LobbyView::Board) {
    ShowBoardBackground();
  }
}

void LobbyViews::ShowBoardBackground() {
  // Asked for once, before the loop, so that each child is compared with the same value. The match
  // is by node name: a look of 3 shows the child called "3".
  const std::string look = ToText(MiningGameComponent::Instance()->DrawLook());
  for (const Node background : BackgroundGameTrans.Children()) {
    background.SetActive(background.Name() == look);
  }
}

}  // namespace ZoHotfix
