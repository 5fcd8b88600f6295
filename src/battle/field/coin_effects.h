// What a hit and a kill look and sound like. Positions are in world units.
#pragma once

#include <cstdint>

#include "core/namespaces.h"
#include "engine/geometry.h"

namespace ZoHotfix::CoinEffects {

// Where a bullet struck.
void ShowNet(Vec2 pos);
void ShowExplosion(Vec2 pos);
void ShowBossExplosion(Vec2 pos);

// The explosion and the prize, the grander the higher the level. Another player's prize is grey.
void ShowKill(Vec2 pos, int level, int64_t gold, bool isMy);
// To the gold counter.
void FlyCoins(Vec2 pos, int level);
// To the bag.
void FlyHolidayDrop(Vec2 pos, int64_t itemId);

// Companion 1, 2 or 3 sweeps over the field. Returns the seconds until its blow lands.
double ShowCompanion(int number);

}  // namespace ZoHotfix::CoinEffects
