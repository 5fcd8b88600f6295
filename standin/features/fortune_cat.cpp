// The fortune cat, which turns the fortune earned by playing and paying into gold.

#include <algorithm>
#include "proto/game/welfare.h"
#include "standin/features/charge.h"
#include "standin/game/game_server.h"

namespace Server {

namespace {

constexpr int32_t kFortunePerClaim = 100;
constexpr int32_t kFortunePerPurchase = 100;
constexpr std::time_t kCooldownSeconds = 20L * 3600;
constexpr int32_t kYuanPerLevel = 10;
constexpr int64_t kGoldPerLevel = 20'000;
constexpr int64_t kMostGold = 1'200'000;

struct Cat {
  // Anyone but a newcomer starts above the 100 needed for a claim.
  explicit Cat(const Player& player) : fortune(player.career == Career::Newcomer ? 0 : 160) {}

  int32_t fortune;
  // Zero lies in the past, so the first claim has no cooldown to wait for.
  std::time_t readyAt = 0;
};

Actor_GetUserZhaoCaiInfo Describe(Player& player) {
  const auto& purchases = player.State<Purchases>();
  const auto& cat = player.State<Cat>();
  // Once the cooldown is over the difference is negative, and the clamp turns it into 0, which
  // also means ready.
  const std::time_t wait = std::max<std::time_t>(cat.readyAt - player.Game().Date(), 0);
  // Either a payment or the one-yuan good activates the cat. The gold grows by whole steps of 10
  // yuan: 25 yuan give (1 + 2) * 20,000 = 60,000, and the cap is reached at 590 yuan.
  return {.BuyState = purchases.totalYuan > 0 || purchases.Has(kOneYuanGood),
          .ZhaoCaiValue = cat.fortune,
          .CostZhaoCaiValue = kFortunePerClaim,
          .Gold = std::min((1 + purchases.totalYuan / kYuanPerLevel) * kGoldPerLevel, kMostGold),
          .CanGet = wait == 0,
          .GetSurplusTime = static_cast<int32_t>(wait)};
}

Actor_GetZhaoCaiReward Claim(Player& player) {
  // Claiming goes by the same description that the panel shows, so the two cannot disagree on the
  // conditions or the gold.
  const Actor_GetUserZhaoCaiInfo info = Describe(player);
  Require(info.BuyState, "请先激活招财猫");
  Require(info.CanGet, "招财猫还在休息");
  Require(info.ZhaoCaiValue >= kFortunePerClaim, "招财值不足");
  auto& cat = player.State<Cat>();
  cat.fortune = 0;
  cat.readyAt = player.Game().Date() + kCooldownSeconds;
  player.Grant(kGold, info.Gold);
  return {.Gold = info.Gold};
}

}  // namespace

void AddFortuneCat(GameServer& server) {
  server.On<Actor_GetUserZhaoCaiInfo>(&Describe);
  server.On<Actor_GetZhaoCaiReward>(&Claim);
  // One shot adds one point, so a hundred shots are worth as much as one purchase.
  server.When<Shot>([](Player& player) { ++player.State<Cat>().fortune; });
  server.When<Purchased>(
      [](Player& player) { player.State<Cat>().fortune += kFortunePerPurchase; });
}

}  // namespace Server
