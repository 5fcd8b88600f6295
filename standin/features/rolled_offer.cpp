// The gold pack whose price and bonus the player rolls.

#include <algorithm>
#include "proto/game/charge.h"
#include "standin/features/charge.h"
#include "standin/game/game_server.h"

namespace Server {

namespace {

// Keeps one offer for each player, a good with a bonus in percent, and lets the player roll for
// another. Roll charges the current cost and then replaces both parts. CheckOrder lets through
// only the good now on offer, and PayBonus grants the bonus once the purchase is made; the good's
// own gold is not granted here.
constexpr int32_t kGoods[] = {1321, 1322, 1323, 1324, 1325, 1326};
constexpr int32_t kBonuses[] = {25, 30, 35, 40, 50, 60, 70, 80, 90, 100, 120, 150, 200, 400};
constexpr int32_t kRedDiamondsPerRoll = 2'000;
constexpr int32_t kPurchasesPerDay = 3;

struct Offer {
  // Widened before the multiplication: 10,000,000 gold at 400 percent passes through
  // 4,000,000,000, more than an int32_t holds.
  int64_t BonusGold() const { return int64_t{GoodById(goodId).gold} * percent / 100; }

  int32_t goodId = kGoods[1];
  int32_t percent = kBonuses[0];
  // Starts at 0, which makes the first roll free. Roll raises it to kRedDiamondsPerRoll for the
  // rolls after it.
  int32_t rollCost = 0;
  int32_t purchasesLeft = kPurchasesPerDay;
};

Actor_GetDianShiChengJinData Describe(Player& player) {
  const auto& offer = player.State<Offer>();
  const Good& good = GoodById(offer.goodId);
  return {.FinalPrice = static_cast<int32_t>(good.yuan),
          .FinalPercent = offer.percent,
          .OldGold = good.gold,
          .NewGold = good.gold + offer.BonusGold(),
          .ChargeId = good.id,
          .RefreshCost = offer.rollCost,
          .CanBuyCount = offer.purchasesLeft};
}

Actor_DianShiChengJinDataRefresh Roll(Player& player) {
  auto& offer = player.State<Offer>();
  Require(offer.purchasesLeft > 0, "今日购买次数已用完");
  // Has to come before the cost is raised, so that the player pays the price that Describe last
  // showed.
  player.Spend(kRedDiamond, offer.rollCost);
  offer.rollCost = kRedDiamondsPerRoll;
  offer.goodId = player.Game().Luck().Pick(kGoods);
  offer.percent = player.Game().Luck().Pick(kBonuses);
  const Actor_GetDianShiChengJinData rolled = Describe(player);
  return {.FinalPrice = rolled.FinalPrice,
          .FinalPercent = rolled.FinalPercent,
          .OldGold = rolled.OldGold,
          .NewGold = rolled.NewGold,
          .ChargeId = rolled.ChargeId};
}

void CheckOrder(Player& player, const Ordering& order) {
  // Goods outside the list pass unchecked. One inside it must match the present offer, or a player
  // could still order at a price that was rolled away.
  if (std::ranges::count(kGoods, order.good.id) > 0) {
    const auto& offer = player.State<Offer>();
    Require(order.good.id == offer.goodId, "该价格已失效");
    Require(offer.purchasesLeft > 0, "今日购买次数已用完");
  }
}

void PayBonus(Player& player, const Purchased& purchase) {
  // A purchase uses up one of the day's three but leaves the offer standing, so the same good and
  // bonus can be bought again without a roll.
  if (auto& offer = player.State<Offer>(); purchase.good.id == offer.goodId) {
    --offer.purchasesLeft;
    player.Grant(kGold, offer.BonusGold());
  }
}

}  // namespace

void AddRolledOffer(GameServer& server) {
  server.On<Actor_GetDianShiChengJinData>(&Describe);
  server.On<Actor_DianShiChengJinDataRefresh>(&Roll);
  server.When<Ordering>(&CheckOrder);
  server.When<Purchased>(&PayBonus);
}

}  // namespace Server
