// Red packets, earned by the gold that a player fires.

#include "proto/game/welfare.h"
#include "standin/features/features.h"

namespace Server {

namespace {

struct Tier {
  int32_t goldFired;
  int32_t fewestRedDiamonds;
  int32_t mostRedDiamonds;
};

constexpr Tier kTiers[] = {{20'000, 50, 200}, {100'000, 300, 1'000}, {500'000, 1'500, 5'000}};

struct RedPackets {
  int32_t goldFired = 0;
};

void CountShot(Player& player, const Shot& shot) {
  int32_t& fired = player.State<RedPackets>().goldFired;
  fired = static_cast<int32_t>(std::min<int64_t>(fired + shot.cost, INT32_MAX));
}

Actor_GetRedPocketProgress SendProgress(Player& player) {
  Actor_GetRedPocketProgress progress{.UserHarm = player.State<RedPackets>().goldFired};
  int32_t number = 0;
  for (const Tier& tier : kTiers) {
    progress.RedPocketConfig.push_back(
        {.RedPocketCodition = tier.goldFired,
         .RedDiamondRewards = {tier.fewestRedDiamonds, tier.mostRedDiamonds},
         .Progress = ++number});
  }
  return progress;
}

}  // namespace

void AddRedPackets(GameServer& server) {
  server.On<Actor_GetRedPocketProgress>(&SendProgress);
  server.When<Shot>(&CountShot);
}

}  // namespace Server
