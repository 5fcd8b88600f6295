// The consecutive packs are ordinary goods, but those of a tier are sold only in order.

#include "standin/features/charge.h"
#include "standin/game/game_server.h"

namespace Server {

namespace {

constexpr int32_t kFirstPack = 1301;
constexpr int32_t kLastPack = 1309;
constexpr int32_t kPacksPerTier = 3;

void CheckOrder(Player& player, const Ordering& order) {
  const int32_t id = order.good.id;
  if (id >= kFirstPack && id <= kLastPack && (id - kFirstPack) % kPacksPerTier != 0) {
    Require(player.State<Purchases>().Has(id - 1), "请先购买前一个礼包");
  }
}

}  // namespace

void AddConsecutivePacks(GameServer& server) {
  server.When<Ordering>(&CheckOrder);
}

}  // namespace Server
