#include "standin/features/battle.h"

#include "proto/game/player.h"
#include "proto/game/rooms.h"
#include "standin/features/weapons.h"
#include "standin/game/game_server.h"

namespace Server {

namespace {

constexpr double kTicksPerSecond = 1e7;
// Longer than any route takes, freezes included.
constexpr double kTargetLifeSeconds = 150;
constexpr double kHolidayDropChance = 0.02;
constexpr int32_t kFreezeSkill = 102;

int64_t Ticks(double seconds) {
  return static_cast<int64_t>(seconds * kTicksPerSecond);
}

void Begin(Player& player, const Actor_StartMapRefresh& request) {
  EndBattle(player);
  player.State<Battle>().isOn = true;
  player.Game().Raise(player, BattleBegan{request.MaxCount});
}

void OnHit(Player& player, const Actor_AttackMonster& report) {
  auto& targets = player.State<Battle>().targets;
  const auto found = targets.find(report.PlaneObjectId);
  if (found == targets.end()) {
    // A hit that came too late is free, but the client has already counted it.
    player.Push(Actor_UpdateUserGold{.AllGold = player.Count(kGold)});
    return;
  }
  const Flight flight = found->second.flight;
  const int64_t stake = Stake(player);
  Require(player.Count(kGold) >= stake, "金币不足",
          ErrorCode::ERR_Actor_AttackMonsterGoldIsNotEnough);
  player.Spend(kGold, stake);

  Actor_AttackMonster verdict{.MonsterId = flight.planeId,
                              .PlaneObjectId = report.PlaneObjectId,
                              .Level = flight.level,
                              .UserId = player.profile.UserId};
  if (flight.judge(player, verdict)) {
    targets.erase(report.PlaneObjectId);
  }
  player.Push(verdict);
  player.Game().Raise(player, Shot{.cost = stake});
}

// The client holds back only the planes that it already knows of.
void OnSkill(Player& player, const Actor_AyncSkill& skill) {
  if (skill.SkillId == kFreezeSkill && skill.SkillState == 0) {
    double& quietUntil = player.State<Battle>().quietUntil;
    quietUntil = std::max(quietUntil, player.Game().Time() + skill.Dealy);
  }
}

}  // namespace

bool JudgePlane(Player& player, Actor_AttackMonster& verdict) {
  Chance& luck = player.Game().Luck();
  if (!luck.Happens(1.0 / verdict.Level)) {
    return false;
  }
  PayKill(player, verdict, Stake(player) * verdict.Level);
  if (luck.Happens(kHolidayDropChance)) {
    const std::vector<int32_t> characters = ItemIdsOfType(kHolidayType);
    const int32_t itemId = luck.Pick(characters);
    verdict.NationalDropId = itemId;
    player.Grant(itemId, 1);
  }
  return true;
}

std::vector<std::string> Deal(Player& player, const std::vector<Flight>& flights) {
  auto& battle = player.State<Battle>();
  const double now = player.Game().Time();
  std::erase_if(battle.targets, [now](const auto& entry) {
    return entry.second.entersAt + kTargetLifeSeconds < now;
  });

  Actor_NewPlaneGroup group{.ServerTime = Ticks(now)};
  std::vector<std::string> objectIds;
  for (const Flight& flight : flights) {
    const std::string& id = objectIds.emplace_back("plane" + std::to_string(++battle.targetsDealt));
    const double entersAt = now + flight.delay;
    battle.targets[id] = {flight, entersAt};
    group.PlaneDatas.push_back({.PlaneId = flight.planeId,
                                .PlaneTemplate = "Templates/Plane/" + flight.model,
                                .RouteId = flight.route,
                                .Speed = flight.speed,
                                .StartTime = Ticks(entersAt),
                                .EndTime = Ticks(entersAt + kTargetLifeSeconds),
                                .ObjectId = id,
                                .Level = flight.level});
  }
  player.Push(group);
  return objectIds;
}

void EndBattle(Player& player) {
  auto& battle = player.State<Battle>();
  battle.isOn = false;
  battle.quietUntil = 0;
  battle.targets.clear();
  for (Timer& timer : std::exchange(battle.timers, {})) {
    timer.Cancel();
  }
}

bool IsQuiet(Player& player) {
  return player.Game().Time() < player.State<Battle>().quietUntil;
}

void AfterInBattle(Player& player, double seconds, Player::Action action) {
  player.State<Battle>().timers.push_back(player.After(seconds, std::move(action)));
}

void EveryInBattle(Player& player, double seconds, Player::Action action) {
  player.State<Battle>().timers.push_back(player.Every(seconds, std::move(action)));
}

int64_t Stake(Player& player) {
  return player.State<Weapons>().equipped;
}

void PayKill(Player& player, Actor_AttackMonster& verdict, int64_t gold) {
  verdict.IsOneKill = true;
  verdict.Gold = gold;
  player.Grant(kGold, gold);
  player.Game().Raise(player, Killed{.gold = gold});
}

void AddBattle(GameServer& server) {
  server.On<Actor_StartMapRefresh>(&Begin);
  server.On<Actor_ExitMapRefresh>(&EndBattle);
  server.On<Actor_AttackMonster>(&OnHit);
  server.On<Actor_AyncSkill>(&OnSkill);
  server.When<LoggedOut>(&EndBattle);
}

}  // namespace Server
