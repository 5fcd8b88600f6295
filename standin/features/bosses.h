// Black holes for VIPs, and the round against the world boss that breaks out of one.
#pragma once

#include <array>

#include "standin/game/player.h"

namespace Server {

inline constexpr int32_t kFirstWorldBoss = 1000;
inline constexpr int kWorldBossCount = 3;
// Paid to the player whose blow takes a boss below half its hit points, in one piece, as its popup
// covers the fight.
inline constexpr int64_t kHalfWayRedDiamonds = 100;

// Each world boss comes once in a period of its own, counted on the server's clock: the first every
// two hours, the second every four and the third every six. A black hole lets out the first of them
// that has not come in its period yet, and none once all have.
int32_t WorldBossPeriod(int boss);
// The hit points of a world boss that comes to this player now.
int64_t WorldBossHp(Player& player);

// The period of `boss` (from 0) that the server's clock is in.
int64_t WorldBossPeriodNow(const Player& player, int boss);

// How the player's round against each world boss went in its period, for the ranks.
struct WorldBossRounds {
  struct Round {
    // Of its period; -1 before the first round.
    int64_t period = -1;
    int64_t maxHp = 0;
    int64_t hpLeft = 0;
    int64_t ownDamage = 0;
    int64_t ownRedDiamonds = 0;
    bool isKilledByPlayer = false;
    // When it fled, in the server's seconds.
    int64_t fledAt = 0;
  };
  std::array<Round, kWorldBossCount> byBoss;

  // None while the boss has yet to come in the period that the clock is in.
  static const Round* ThisPeriodOf(Player& player, int boss);
};

// `number` is 1, 2 or 3, which is also the VIP level that it asks for. Returns its object id.
std::string DealBlackHole(Player& player, int number);
// As if another pilot had broken that black hole. The player is in a battle.
void StartWorldBoss(Player& player, int number);

}  // namespace Server
