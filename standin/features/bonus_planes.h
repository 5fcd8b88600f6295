// The special planes that come by in turn: four with a prize or a game, three that call a
// companion.
#pragma once

#include "standin/game/player.h"

namespace Server {

inline constexpr int32_t kMoneyTreePlane = 2000;
inline constexpr int32_t kGoldOrbPlane = 2001;
inline constexpr int32_t kCornucopiaPlane = 2002;
inline constexpr int32_t kTreasurePlane = 2003;
inline constexpr int32_t kFirstHelpPlane = 503;

// The game that catching a cornucopia has begun. The tree and the treasure are paid when they are
// caught; this pays `score` stakes only when it is cashed in.
struct Cornucopia {
  bool isOpen = false;
  int64_t stake = 0;
  int32_t score = 0;
  // Percent.
  int32_t failRate = 0;
};

// Returns its object id. With route 0 it stands at the centre.
std::string DealSpecialPlane(Player& player, int32_t planeId, int32_t route);

}  // namespace Server
