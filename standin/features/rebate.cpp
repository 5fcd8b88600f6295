// Rebates for the money that a player has paid today.

#include <algorithm>
#include <set>
#include "proto/game/charge.h"
#include "standin/features/charge.h"
#include "standin/game/game_server.h"

namespace Server {

namespace {

// Lists the rebate tiers and pays them out one claim at a time, measured against the todayYuan of
// Purchases, which is only read here. The tiers do not exclude each other: 98 yuan paid opens
// those of 6, 30 and 98, each to be claimed by itself. Rebates remembers the claimed ones for both
// the list and the claim.
struct Tier {
  int32_t yuan;
  int64_t gold;
  int64_t redDiamonds;
  Stack item;
};

// A tier's id is its price.
constexpr Tier kTiers[] = {
    {6, 20'000, 0, {kFreezeCard, 1}},
    {30, 80'000, 10'000, {kFrenzyCard, 2}},
    {98, 280'000, 30'000, {kSalvoCard, 5}},
    {198, 600'000, 60'000, {kMagicPotion, 5}},
    {328, 1'100'000, 100'000, {kBlastScroll, 8}},
    {648, 2'400'000, 200'000, {kOldMap, 3}},
};

struct Rebates {
  // Holds the prices of claimed tiers. Prices must stay unique in kTiers, or two tiers would share
  // one claim.
  std::set<int32_t> claimed;
};

Actor_GetChargeFanLiData SendTiers(Player& player) {
  Actor_GetChargeFanLiData data{.TodayCharge = player.State<Purchases>().todayYuan};
  for (const Tier& tier : kTiers) {
    data.ChargeFanLiDatas.push_back(
        {.FanLiId = tier.yuan,
         .Price = tier.yuan,
         .Gold = tier.gold,
         .RedDiamond = tier.redDiamonds,
         .Items = Items({tier.item}),
         .TodayIsGet = player.State<Rebates>().claimed.contains(tier.yuan)});
  }
  return data;
}

Actor_GetChargeFanLiReward Claim(Player& player, Actor_GetChargeFanLiReward request) {
  const Tier* tier = std::ranges::find(kTiers, request.FanLiId, &Tier::yuan);
  Require(tier != std::end(kTiers), "奖励不存在");
  Require(player.State<Purchases>().todayYuan >= tier->yuan, "今日充值金额不足");
  // Comes after the check of the money because the insert already records the claim; a player who
  // has paid too little keeps the tier open.
  Require(player.State<Rebates>().claimed.insert(tier->yuan).second, "今日已经领取过了");
  // The tier of 6 yuan has no red diamonds, so its second stack is one of 0.
  player.Grant({{kGold, tier->gold}, {kRedDiamond, tier->redDiamonds}, tier->item});
  request.Gold = tier->gold;
  request.RedDiamond = tier->redDiamonds;
  request.Items = Items({tier->item});
  return request;
}

}  // namespace

void AddRebate(GameServer& server) {
  server.On<Actor_GetChargeFanLiData>(&SendTiers);
  server.On<Actor_GetChargeFanLiReward>(&Claim);
}

}  // namespace Server
