// The cannon multiples, which are also the pickaxes, that a player has unlocked and equipped.
#pragma once

#include "standin/catalogue/multiples.h"
#include "standin/game/player.h"

namespace Server {

// Both are levels of kMultiples.
struct Weapons {
  explicit Weapons(const Player& player);

  // The first that is still locked, or null.
  const Multiple* Next() const;

  // Every level up to this one is unlocked.
  int32_t highest = kMultiples[0].level;
  // The price of a shot or a dig.
  int32_t equipped = kMultiples[0].level;
};

void PushWeapons(Player& player);
// Unlocks for free, and pushes the list.
void UnlockUpTo(Player& player, int32_t level);

}  // namespace Server
