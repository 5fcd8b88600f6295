/*
 * Keeps a player's purchases and carries a good from order to delivery. A sale calls Order, which
 * checks the limit and lets listeners to Ordering refuse, then takes the payment, then calls
 * Deliver, which records and grants the good and raises Purchased; BuyWithPearls follows that
 * path. Purchases holds the totals and ids that these steps share, and VipLevel is worked out from
 * its total on each call.
 */
#include "standin/features/charge.h"

#include <algorithm>
#include <cmath>

#include "proto/game/charge.h"
#include "standin/catalogue/vip.h"
#include "standin/game/game_server.h"

namespace Server {

namespace {

constexpr int32_t kRegularYuan = 36;
constexpr int32_t kVeteranYuan = 12'800;

Actor_PayPearlNewOrder BuyWithPearls(Player& player, const Actor_PayPearlNewOrder& request) {
  const Good& good = Order(player, request.GoodId);
  Require(!good.IsPearlPack(), "该商品不能用宝珠购买");
  player.Spend(kPearl, good.PearlPrice());
  Deliver(player, good, Payment::Pearls);
  return request;
}

}  // namespace

Purchases::Purchases(const Player& player) {
  if (player.career != Career::Newcomer) {
    // Such a player starts with a total already spent, and so with the VIP level that it gives,
    // while today's total stays 0.
    totalYuan = player.career == Career::Veteran ? kVeteranYuan : kRegularYuan;
  }
}

bool Purchases::Has(int32_t goodId) const {
  return std::ranges::find(goodIds, goodId) != goodIds.end();
}

int32_t VipLevel(Player& player) {
  return VipLevelFor(player.State<Purchases>().totalYuan);
}

const Good& Order(Player& player, int32_t goodId) {
  const Good& good = GoodById(goodId);
  // Whatever kind of limit a good has, it can be bought once, as ids are added to the list and not
  // taken out.
  Require(good.limit == Limit::None || !player.State<Purchases>().Has(goodId), "已达到购买上限",
          ErrorCode::ERR_RoleMaximumLimitReached);
  player.Game().Raise(player, Ordering{good});
  return good;
}

void Deliver(Player& player, const Good& good, Payment payment) {
  auto& purchases = player.State<Purchases>();
  purchases.goodIds.push_back(good.id);
  if (payment == Payment::Money) {
    // Rounds to whole yuan, so 0.4 would count as 0 and 0.5 as 1.
    const auto yuan = static_cast<int32_t>(std::lround(good.yuan));
    purchases.totalYuan += yuan;
    purchases.todayYuan += yuan;
  }
  if (good.gold > 0) {
    player.Grant(kGold, good.gold);
  }
  player.Grant(good.items);
  player.Game().Raise(player, Purchased{good, payment});
}

void PushChargeDetails(Player& player) {
  const auto& purchases = player.State<Purchases>();
  // One list serves every span, since a run of a single day has no older purchases to tell apart.
  player.Push(Actor_GetUserChargeDetails{.DayBuyChargeGoods = purchases.goodIds,
                                         .WeekBuyChargeGoods = purchases.goodIds,
                                         .MonthBuyChargeGoods = purchases.goodIds,
                                         .LifeBuyChargeGoods = purchases.goodIds,
                                         .TotalCharge = purchases.totalYuan,
                                         .TodayTotalCharge = purchases.todayYuan,
                                         .TodayChargeGoods = purchases.goodIds});
}

void AddCharge(GameServer& server) {
  server.On<Actor_GetUserChargeDetails>(&PushChargeDetails);
  server.On<Actor_PayPearlNewOrder>(&BuyWithPearls);
}

}  // namespace Server
