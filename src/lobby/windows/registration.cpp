#include "lobby/windows/registration.h"

#include "lobby/windows/window_lobby.h"
#include "lobby/windows/window_lobby_menu.h"
#include "ui/window/ui_manager.h"

namespace Tavrel {

void RegisterLobbyWindows(TypeTable& types) {
  using enum WinEnum;
  RegisterWindow<Window_Lobby>(types, Win_Lobby, "Windows/Quelm/Lobby/Window_Lobby");
  RegisterWindow<Window_LobbyMenu>(types, Win_LobbyMenu, "Windows/Quelm/Lobby/Window_LobbyMenu");
}

}  // namespace Tavrel
