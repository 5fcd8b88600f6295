// The first charge: four tiers, each of which pays on three days.

#include "proto/game/charge.h"
#include "standin/features/charge.h"
#include "standin/features/features.h"

namespace Server {

namespace {

constexpr int32_t kTierGoods[] = {1201, 1202, 1203, 1204};
constexpr int32_t kDays = 3;
constexpr int32_t kDailyGoldPerYuan = 8'000;

Actor_GetUserFirstCharge SendTiers(Player& player) {
  Actor_GetUserFirstCharge tiers{.UserLoginCount = 1,
                                 .UserTotalCharge = player.State<Purchases>().totalYuan};
  int32_t tier = 0;
  for (const int32_t goodId : kTierGoods) {
    ++tier;
    const auto yuan = static_cast<int32_t>(GoodById(goodId).yuan);
    for (int32_t day = 1; day <= kDays; ++day) {
      tiers.Configs.push_back({.Index = tier,
                               .Price = yuan,
                               .Day = day,
                               .Gold = yuan * kDailyGoldPerYuan,
                               .Items = Items({{kFrenzyCard, tier}, {kFreezeCard, tier}}),
                               .GoodId = goodId});
      tiers.RerwardStates.push_back({.Index = tier, .Day = day});
    }
  }
  return tiers;
}

}  // namespace

void AddFirstCharge(GameServer& server) {
  server.On<Actor_GetUserFirstCharge>(&SendTiers);
}

}  // namespace Server
