#include "standin/features/batteries.h"

#include <algorithm>

#include "proto/game/weapons.h"
#include "standin/game/game_server.h"

namespace Server {

namespace {

constexpr int kSeats = 5;

struct Hero {
  const char* name;
  int64_t redDiamondsToUnlock;
};

constexpr Hero kHeroes[] = {
    {"见习炮手", 0},     {"疾风游侠", 200},   {"重装卫士", 500},
    {"寒冰法师", 1'000}, {"烈焰术士", 2'000}, {"星辰骑士", 5'000},
};

BatteryInfo& HeroById(Player& player, int32_t id) {
  auto& heroes = player.State<Batteries>().heroes;
  const auto hero = std::ranges::find(heroes, id, &BatteryInfo::BatteryId);
  Require(hero != heroes.end(), "没有这位英雄");
  return *hero;
}

Actor_GetBatteryInfo SendHeroes(Player& player) {
  return {.Batterys = player.State<Batteries>().heroes};
}

Actor_BatteryUnLock Unlock(Player& player, Actor_BatteryUnLock request) {
  BatteryInfo& hero = HeroById(player, request.BatteryId);
  Require(!hero.IsUnLock, "已经解锁", ErrorCode::ERR_Actor_BatteryUnLock_Handler);
  player.Spend(kRedDiamond, hero.UnLockRedDiamond);
  hero.IsUnLock = request.IsUnLock = true;
  request.Message = hero.NickName + "加入了队伍";
  return request;
}

Actor_BatteryEquip Seat(Player& player, Actor_BatteryEquip request) {
  BatteryInfo& hero = HeroById(player, request.BatteryId);
  const auto seated =
      std::ranges::count(player.State<Batteries>().heroes, true, &BatteryInfo::IsInBattle);
  Require(hero.IsUnLock, "尚未解锁", ErrorCode::ERR_Actor_BatteryEquip_Handler);
  Require(!request.IsInBattle || hero.IsInBattle || seated < kSeats, "出战位置已满",
          ErrorCode::ERR_Actor_BatteryEquip_Handler);
  hero.IsInBattle = request.IsInBattle;
  request.Message = hero.NickName + (hero.IsInBattle ? "已上阵" : "已下阵");
  return request;
}

}  // namespace

Batteries::Batteries() {
  int32_t id = 0;
  for (const Hero& hero : kHeroes) {
    ++id;
    const bool isFree = hero.redDiamondsToUnlock == 0;
    heroes.push_back({.NickName = hero.name,
                      .IsUnLock = isFree,
                      .IsInBattle = isFree,
                      .TemplatePath = std::to_string(id),
                      .BatteryId = id,
                      .UnLockRedDiamond = hero.redDiamondsToUnlock,
                      .Picture = std::to_string(id),
                      .CritLevel = 5 * id,
                      .CritDamageLevel = 140 + 10 * id,
                      .DamageAddLevel = 10 * (id - 1)});
  }
}

void AddBatteries(GameServer& server) {
  server.On<Actor_GetBatteryInfo>(&SendHeroes);
  server.On<Actor_BatteryUnLock>(&Unlock);
  server.On<Actor_BatteryEquip>(&Seat);
}

}  // namespace Server
