/*
 * Keeps which cannon multiples a player has unlocked and which one is equipped, as two levels in
 * the player's Weapons state. Everything up to the highest level counts as unlocked, so unlocking
 * means raising that number, either one step at a time for red diamonds or in one jump after a
 * certain purchase. The handlers answer by sending the request back with its flag set, while the
 * full list goes out as a push.
 */
#include "standin/features/weapons.h"

#include <algorithm>

#include "proto/game/weapons.h"
#include "standin/catalogue/goods.h"
#include "standin/game/game_server.h"

namespace Server {

namespace {

constexpr int32_t kRegularHighest = 2'000;
constexpr int32_t kVeteranEquipped = 1'000;
constexpr int32_t kDirectUpgradeLevel = 5'000;

// Ids count from 1.
const Multiple& MultipleById(int32_t id) {
  // Ids run from 1 to the table's size, so id 1 is entry 0, while 0 and size + 1 are refused.
  Require(id >= 1 && id <= std::ssize(kMultiples), "没有这个炮台");
  return kMultiples[id - 1];
}

Actor_CannonMultipleUnLock Unlock(Player& player, Actor_CannonMultipleUnLock request) {
  auto& weapons = player.State<Weapons>();
  const Multiple& multiple = MultipleById(request.CannonMultipleId);
  // Asking again for an unlocked multiple costs nothing and still succeeds.
  if (multiple.level > weapons.highest) {
    // Comparing addresses works because both sides refer to entries of kMultiples itself.
    Require(&multiple == weapons.Next(), "请先解锁前一个炮台");
    // Paid before the level is raised, so an exception from Spend leaves the multiple locked.
    player.Spend(kRedDiamond, multiple.redDiamondsToUnlock);
    weapons.highest = multiple.level;
  }
  request.IsUnLock = true;
  return request;
}

Actor_CannonMultipleEquip Equip(Player& player, Actor_CannonMultipleEquip request) {
  auto& weapons = player.State<Weapons>();
  const Multiple& multiple = MultipleById(request.CannonMultipleId);
  Require(multiple.level <= weapons.highest, "尚未解锁");
  weapons.equipped = multiple.level;
  request.IsEquip = true;
  return request;
}

void UpgradeDirectly(Player& player, const Purchased& purchase) {
  if (purchase.good.id == kLevel5000Good) {
    UnlockUpTo(player, kDirectUpgradeLevel);
  }
}

}  // namespace

// Reads the career once, so that must be settled before the state is built. A newcomer keeps the
// table's first level for both fields.
Weapons::Weapons(const Player& player) {
  if (player.career == Career::Regular) {
    highest = kRegularHighest;
  } else if (player.career == Career::Veteran) {
    highest = std::rbegin(kMultiples)->level;
    equipped = kVeteranEquipped;
  }
}

const Multiple* Weapons::Next() const {
  // Relies on kMultiples being sorted by rising level. The search is for a level strictly above
  // the highest, which itself need not be in the table.
  const Multiple* next = std::ranges::upper_bound(kMultiples, highest, {}, &Multiple::level);
  return next == std::end(kMultiples) ? nullptr : next;
}

void PushWeapons(Player& player) {
  const auto& weapons = player.State<Weapons>();
  Actor_GetCannonMultipleInfo list;
  int32_t id = 0;
  for (const Multiple& multiple : kMultiples) {
    // The running id has to follow table order, because MultipleById turns it back into an index.
    list.CannonMultiples.push_back({.Level = multiple.level,
                                    .IsUnLock = multiple.level <= weapons.highest,
                                    .IsEquip = multiple.level == weapons.equipped,
                                    .TemplatePath = std::to_string(multiple.level),
                                    .Name = multiple.name,
                                    .Quality = multiple.quality,
                                    .CannonMultipleId = ++id,
                                    .UnLockRedDiamond = multiple.redDiamondsToUnlock});
  }
  player.Push(list);
}

void UnlockUpTo(Player& player, int32_t level) {
  auto& weapons = player.State<Weapons>();
  // Never lowers: 2,000 becomes 5,000, but a player already beyond 5,000 stays there.
  weapons.highest = std::max(weapons.highest, level);
  PushWeapons(player);
}

void AddWeapons(GameServer& server) {
  server.On<Actor_GetCannonMultipleInfo>(&PushWeapons);
  server.On<Actor_CannonMultipleUnLock>(&Unlock);
  server.On<Actor_CannonMultipleEquip>(&Equip);
  server.When<Purchased>(&UpgradeDirectly);
}

}  // namespace Server
