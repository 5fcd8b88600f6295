/*
 * Enters four windows in the type table, each under its WinEnum value and with the path of its
 * layout. The class, the value and the path in one call must belong together, as nothing here
 * compares them.
 */
#include "lobby/windows/registration.h"

#include "lobby/windows/window_lobby.h"
#include "lobby/windows/window_lobby_menu.h"
#include "lobby/windows/window_popout_info.h"
#include "lobby/windows/window_weapon.h"
#include "ui/window/ui_manager.h"

namespace Tavrel {

void RegisterLobbyWindows(TypeTable& types) {
  using enum WinEnum;
  RegisterWindow<Window_Lobby>(types, Win_Lobby, "Windows/Quelm/Lobby/Window_Lobby");
  RegisterWindow<Window_LobbyMenu>(types, Win_LobbyMenu, "Windows/Quelm/Lobby/Window_LobbyMenu");
  RegisterWindow<UI::Window_PopoutInfo>(types, Win_PopoutInfo,
                                        "Windows/Quelm/PopoutInfo/Window_PopoutInfo");
  RegisterWindow<Window_Weapon>(types, Win_Weapon, "Windows/Quelm/Weapon/Window_Weapon");
}

}  // namespace Tavrel
