// Black holes for VIPs, and the round against the world boss that breaks out of one.
#pragma once

#include <array>

#include "standin/game/player.h"

namespace Server {

inline constexpr int32_t kFirstWorldBoss = 1000;
inline constexpr int kWorldBossCount = 3;

// What the player has done to each world boss in all, for the ranks.
struct BossDamage {
  std::array<int64_t, kWorldBossCount> byBoss{};
  // Whether the player landed the blow that last killed it.
  std::array<bool, kWorldBossCount> isKilledByPlayer{};
};

// `number` is 1, 2 or 3, which is also the VIP level that it asks for. Returns its object id.
std::string DealBlackHole(Player& player, int number);
// As if another pilot had broken that black hole. The player is in a battle.
void StartWorldBoss(Player& player, int number);

}  // namespace Server
