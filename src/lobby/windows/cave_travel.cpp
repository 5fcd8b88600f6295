/*
 * Takes the player onto the board or back to the hall by covering the screen, announcing the new
 * view on the bus and telling the server. Windows react to the announcement, not to calls from
 * here.
 */
#include "lobby/windows/cave_travel.h"

#include "core/bus/bus.h"
#include "lobby/model/lobby_view.h"
#include "lobby/model/mining_game_component.h"
#include "net/hotfix/gate.h"
#include "proto/game/mining.h"
#include "ui/window/open.h"

namespace ZoHotfix::CaveTravel {
namespace {

void ShowLoading(std::string look = "") {
  SendToWindow(WinEnum::Win_LobbyMenu, WinMsg::SetLoadingAction, std::move(look));
}

void Enter(int mapId, bool isContinue) {
  // The model has to know the map before the view is published, since listeners such as LobbyViews
  // read the model to draw the board.
  MiningGameComponent::Instance()->HeadFor(mapId);
  Publish(Msg::C2C_MiningGameStateChange, LobbyView::Board);
  Send(Actor_PlayerEnterMingGame{.MiningMapId = mapId, .IsNew = true, .IsContinue = isContinue});
}

void GoToStage(int stage, bool isContinue) {
  ShowLoading();
  // Only the ways through a stage call this. EnterTreasureMap leaves it out.
  MiningGameComponent::Instance()->EnterBoard();
  Enter(stage, isContinue);
}

}  // namespace

void EnterStage(int stage) {
  GoToStage(stage, false);
}

void ContinueStage(int stage) {
  GoToStage(stage, true);
}

void EnterTreasureMap(int mapId) {
  ShowLoading("WB");
  Enter(mapId, false);
}

void LeaveForTown() {
  Send(Actor_PlayerExitMingGame{});
  ShowLoading();
  Publish(Msg::C2C_MiningGameStateChange, LobbyView::Hall);
}

void SetAutoPick(bool isOn) {
  Publish(Msg::C2C_MiningAutoPickStateChange, isOn);
}

}  // namespace ZoHotfix::CaveTravel
