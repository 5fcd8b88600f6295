// The made-up players who fill the ranks, the marquee and the empty seats.
#pragma once

#include "standin/catalogue/items.h"

namespace Server {

class GameServer;

inline constexpr int kPilotCount = 20;
inline constexpr int kHeadCount = 8;

// Any number names a pilot; the lower ones are the richer.
User Pilot(GameServer& server, int number);
// "/heads/3.png", for 1 to kHeadCount.
std::string HeadPath(int head);
// Any number picks a picture.
std::string HeadUrl(GameServer& server, int64_t number);

}  // namespace Server
