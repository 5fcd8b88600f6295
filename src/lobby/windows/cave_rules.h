// What the board, its menu and its popups agree on.
#pragma once

#include <cstdint>

#include "core/namespaces.h"
#include "engine/draw/sprite.h"
#include "engine/scene/node.h"

namespace ZoHotfix {

// A blow costs the equipped pickaxe's level. When the player is short of it, this says so and
// stops all digging.
bool CheckEnergyForBlow();
// For the red packet that blows earn.
void UpdateRedPacktetProgress();

bool IsActivityCard(int64_t itemId);
// Empty for a level that this client has no picture of.
Ref<Sprite> PickaxePicture(int64_t level);

// Gives the figure's animator the monster's model. One that this client lacks gets a common one.
void ShowMonsterModel(Node figure, int64_t monsterId);
// What makes that model fit a cell.
float MonsterScale(int64_t monsterId);

}  // namespace ZoHotfix
