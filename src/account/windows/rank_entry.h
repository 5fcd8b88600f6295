// What every line of the ranks shows of a player.
#pragma once

#include "ui/widgets/window.h"

namespace ZoHotfix {

// On the child "Seat": a medal for the first three places, and the number for the others.
void ShowPlace(Node line, int place);
// On "Name", "HeadImage" and "Text". The amount is written in 万 from `shortFrom` on.
void ShowRanked(Node line, const RankData& entry, int64_t shortFrom);

}  // namespace ZoHotfix
