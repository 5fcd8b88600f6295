// What the lobby shows. The name of the view travels under Msg::C2C_MiningGameStateChange.
#pragma once

#include <string_view>

namespace ZoHotfix::LobbyView {

inline constexpr std::string_view Hall = "Lobby";
inline constexpr std::string_view Welfare = "FuLi";
inline constexpr std::string_view StageSelect = "Stage";
inline constexpr std::string_view Board = "Game";

}  // namespace ZoHotfix::LobbyView
