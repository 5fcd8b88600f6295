// The piggy bank, which saves a share of every stake until the player pays to smash it.

#include <algorithm>
#include "proto/game/welfare.h"
#include "standin/features/charge.h"
#include "standin/game/game_server.h"

namespace Server {

namespace {

// Puts a tenth of each shot's cost into a bank of the player's own and pays out all of it when the
// piggy bank good is bought. A purchase passes through two events: on Ordering, CheckOrder refuses
// it if no smash is left or the bank is empty; on Purchased, Smash counts it and empties the bank.
constexpr int64_t kStartingGold = 80'000;
constexpr int64_t kStakesPerSaving = 10;
constexpr int32_t kVipLevelsPerSmash = 5;

struct PiggyBank {
  int64_t gold = kStartingGold;
  int32_t smashes = 0;
};

// It grows at the levels whose privileges say so.
int64_t Capacity(Player& player) {
  const int32_t level = VipLevel(player);
  return level >= 8 ? 1'000'000 : level >= 4 ? 500'000 : 200'000;
}

int32_t SmashesLeft(Player& player) {
  // One smash, and one more for every 5 VIP levels: at level 12 with 1 used, 1 + 12 / 5 - 1 leaves
  // 2.
  return 1 + VipLevel(player) / kVipLevelsPerSmash - player.State<PiggyBank>().smashes;
}

Actor_GetUserCunQianBoxInfo Describe(Player& player) {
  return {.Gold = player.State<PiggyBank>().gold,
          .GoodId = kPiggyBankGood,
          .LimitGold = Capacity(player),
          .TotalCharge = player.State<Purchases>().totalYuan,
          .TodayCanBuyCount = SmashesLeft(player)};
}

void Save(Player& player, const Shot& shot) {
  int64_t& gold = player.State<PiggyBank>().gold;
  // The division drops the remainder, so a cost of 25 saves 2. Whatever would go over the capacity
  // is lost.
  gold = std::min(gold + shot.cost / kStakesPerSaving, Capacity(player));
}

void CheckOrder(Player& player, const Ordering& order) {
  if (order.good.id == kPiggyBankGood) {
    Require(SmashesLeft(player) > 0, "今日次数已用完");
    Require(player.State<PiggyBank>().gold > 0, "存钱罐还是空的");
  }
}

void Smash(Player& player, const Purchased& purchase) {
  if (purchase.good.id == kPiggyBankGood) {
    auto& bank = player.State<PiggyBank>();
    ++bank.smashes;
    // The exchange leaves 0 behind, so saving starts again from nothing and not from
    // kStartingGold.
    player.Grant(kGold, std::exchange(bank.gold, 0));
  }
}

}  // namespace

void AddPiggyBank(GameServer& server) {
  server.On<Actor_GetUserCunQianBoxInfo>(&Describe);
  server.When<Shot>(&Save);
  server.When<Ordering>(&CheckOrder);
  server.When<Purchased>(&Smash);
}

}  // namespace Server
