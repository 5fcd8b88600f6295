// What an account is like when it is first used, which its name alone decides:
//
//   guest:...    a day-one player, led by the guide
//   veteran      a rich VIP who can reach everything
//   hero         fights monsters with heroes where others fly
//   minor        fifteen years old
//   unverified   has not given a real name yet
//   any other    an ordinary returning player
#pragma once

#include <string_view>

namespace Server {

class Player;

inline constexpr std::string_view kGuestPrefix = "guest:";
inline constexpr std::string_view kHeroAccount = "hero";

void OpenAccount(Player& player);

}  // namespace Server
