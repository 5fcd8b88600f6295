// What the field asks about, and does for, the player who is logged in.
#pragma once

#include <cstdint>

namespace ZoHotfix {

bool IsOwnUser(int64_t userId);

// Tells the player that gold is short and asks for the next cheaper cannon multiple. False when
// there is none.
bool StepDownForLackOfGold();

}  // namespace ZoHotfix
