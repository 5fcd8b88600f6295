// The lobby's main window: the hall, from which everything else is reached, and the treasure cave.
#pragma once

#include "account/model/user_component.h"
#include "lobby/windows/lobby_views.h"
#include "lobby/windows/mining_board.h"
#include "lobby/windows/player_strip.h"
#include "ui/binding/props.h"
#include "ui/widgets/marquee.h"
#include "ui/widgets/window.h"

namespace ZoHotfix {

class Window_Lobby : public AWindowOf<PropsLobbyWindow> {
 public:
  void Open() override;

 private:
  void Init() override;
  void OnLobbyMaps(const std::vector<LobbyMapInfo>& maps);
  void OnGlobalMessage(const Actor_GlobalMessage& message);
  ZoVoid WelcomePlayer();
  ZoVoid RefreshUser();

  Bound<Node> HeiDongTrans{this, "Background/HeiDong"};

  Ref<PlayerStrip> playerStrip;
  Ref<LobbyViews> views;
  Ref<MiningBoard> board;
  Ref<Marquee> marquee;
  OncePerLogin joiningLobbyRoom;
};

}  // namespace ZoHotfix
