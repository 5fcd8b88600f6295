// What a player has bought, and the delivery of a good however it was paid for.
#pragma once

#include "standin/catalogue/goods.h"
#include "standin/game/events.h"
#include "standin/game/player.h"

namespace Server {

inline constexpr const char* kProductListPath = "/Product/list";
// A form with an order's "ticket" pays that order.
inline constexpr const char* kPaymentPath = "/mOrder/UnifiedOrder";

// A run of the server counts as one day.
struct Purchases {
  explicit Purchases(const Player& player);

  bool Has(int32_t goodId) const;

  // Only money counts here; pearls were counted when they were bought.
  int32_t totalYuan = 0;
  int32_t todayYuan = 0;
  std::vector<int32_t> goodIds;
};

int32_t VipLevel(Player& player);
// The good, if the player may buy it now. Otherwise throws a Refusal.
const Good& Order(Player& player, int32_t goodId);
// Records a good that has been paid for, grants it and raises Purchased.
void Deliver(Player& player, const Good& good, Payment payment);
void PushChargeDetails(Player& player);

}  // namespace Server
