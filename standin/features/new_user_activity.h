// The new player's red packets: a week of activity levels, reached by firing gold, and tasks whose
// red packets go into a balance of the activity's own, which is cashed out in large steps.
#pragma once

#include <set>
#include <string>

#include "standin/game/player.h"

namespace Server {

struct NewUserActivity {
  explicit NewUserActivity(const Player& player);

  std::string end;
  int64_t exp = 0;
  // In yuan, as the tasks pay and the cash-out takes.
  int32_t balance = 0;
  std::set<int64_t> claimedIds;
  std::set<int64_t> loginDays;
  int32_t bossKills = 0;
  int32_t clearedDailyPacks = 0;
  int32_t finishedTaskDays = 0;
  int64_t redDiamondsGained = 0;
  int64_t redDiamondsSeen = 0;
};

}  // namespace Server
