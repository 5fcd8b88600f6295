// The skins of a player's plane, each of which runs out at some date.
#pragma once

#include <ctime>
#include <map>

#include "standin/game/player.h"

namespace Server {

inline constexpr int32_t kPackSkin = 1001;
inline constexpr int32_t kPhoenixSkin = 1002;
inline constexpr int32_t kTyrantSkin = 1003;

struct Skins {
  // A veteran owns the phoenix, and does not wear it.
  explicit Skins(const Player& player);

  std::map<int32_t, std::time_t> expiryById;
  // 0 is the plain plane.
  int32_t equipped = 0;
};

// Adds to the time that is left.
void GrantSkin(Player& player, int32_t skinId, int64_t days);

}  // namespace Server
