// Red packets, earned both by the gold that a player fires and by the number of shots.

#include <algorithm>

#include "proto/game/welfare.h"
#include "standin/features/charge.h"
#include "standin/game/game_server.h"

namespace Server {

namespace {

// Keeps two separate earnings for a player, the gold fired and the shots, and turns each into red
// diamonds. CountShot raises both on every Shot event. ClaimTier pays for a tier with gold fired
// and OpenPackets pays for packets with shots, so claiming lowers a counter and a tier can be
// claimed again once enough is fired.
struct Tier {
  int32_t goldFired;
  int32_t fewestRedDiamonds;
  int32_t mostRedDiamonds;
};

// A tier's number is its place in this table, counted from 1. SendProgress gives the numbers out
// and ClaimTier takes them back, so a change of order changes what a number buys.
constexpr Tier kTiers[] = {
    {200'000, 1'000, 2'000}, {1'000'000, 5'000, 10'000}, {5'000'000, 30'000, 60'000}};

constexpr int32_t kShotsPerPacket = 200;
constexpr int32_t kShotsKeptPerVipLevel = 10'000;
constexpr int32_t kPacketsInBatch = 10;
constexpr int32_t kVipForBatches = 3;

struct RedPackets {
  explicit RedPackets(const Player& player) {
    if (player.career == Career::Veteran) {
      // Enough for the second tier once or the first seven times; the 2,400 shots make 12 packets.
      goldFired = 1'500'000;
      shots = 2'400;
    }
  }

  int32_t goldFired = 0;
  int32_t shots = 0;
};

Actor_GetRedPocketProgressEx SendShots(Player& player) {
  return {.TotalFireCount = player.State<RedPackets>().shots};
}

void CountShot(Player& player, const Shot& shot) {
  RedPackets& earned = player.State<RedPackets>();
  // The counter stops at INT32_MAX, the most that its type can hold.
  earned.goldFired =
      static_cast<int32_t>(std::min<int64_t>(earned.goldFired + shot.cost, INT32_MAX));
  // The cap is 10,000 shots without VIP and 40,000 at level 3. At the cap, further shots add
  // nothing until some are spent on packets.
  earned.shots = std::min(earned.shots + 1, (VipLevel(player) + 1) * kShotsKeptPerVipLevel);
  // The battle's gauge moves only on this push.
  if (!shot.isDig) {
    player.Push(SendShots(player));
  }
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

Actor_GetRedPocket ClaimTier(Player& player, Actor_GetRedPocket claim) {
  const int32_t number = claim.RedPocketProgress;
  // Must come before the lookup, as 0 or 4 would index outside the table.
  Require(number >= 1 && number <= std::ssize(kTiers), "红包不存在");
  const Tier& tier = kTiers[number - 1];
  int32_t& goldFired = player.State<RedPackets>().goldFired;
  Require(goldFired >= tier.goldFired, "还未达成领取条件");
  // Only the tier's own amount is taken: 1,500,000 less the 1,000,000 of the second tier leaves
  // 500,000, still enough for the first.
  goldFired -= tier.goldFired;
  claim.RedPocket = player.Game().Luck().Between(tier.fewestRedDiamonds, tier.mostRedDiamonds);
  player.Grant(kRedDiamond, claim.RedPocket);
  return claim;
}

Actor_GetRedPocketEx OpenPackets(Player& player, Actor_GetRedPocketEx pick) {
  const int32_t count = pick.RedPocketProgress;
  Require(count == 1 || count == kPacketsInBatch, "数量有误");
  Require(count == 1 || VipLevel(player) >= kVipForBatches, "VIP等级不足");
  int32_t& shots = player.State<RedPackets>().shots;
  Require(shots >= count * kShotsPerPacket, "次数不足，每200次可开启一个红包");
  shots -= count * kShotsPerPacket;
  // A batch makes one draw and multiplies it, so a draw of 150 gives 1,500 for ten packets.
  pick.RedPocket = count * player.Game().Luck().Between(80, 240);
  player.Grant(kRedDiamond, pick.RedPocket);
  return pick;
}

}  // namespace

void AddRedPackets(GameServer& server) {
  server.On<Actor_GetRedPocketProgress>(&SendProgress);
  server.On<Actor_GetRedPocket>(&ClaimTier);
  server.On<Actor_GetRedPocketProgressEx>(&SendShots);
  server.On<Actor_GetRedPocketEx>(&OpenPackets);
  server.When<Shot>(&CountShot);
}

}  // namespace Server
