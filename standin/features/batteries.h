// The heroes that a player can unlock and seat in the monster mode.
#pragma once

#include "standin/game/player.h"

namespace Server {

struct Batteries {
  Batteries();

  std::vector<BatteryInfo> heroes;
};

}  // namespace Server
