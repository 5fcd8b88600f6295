/*
 * Runs the world boss rounds of a battle from per-player state in Bosses. Begin starts a
 * one-second tick, PassSecond, which counts the wait, deals a black hole and, if that stays
 * unbroken, opens the round itself. Breaking the hole through JudgeBlackHole leads to the same
 * BeginRound, which deals the boss with JudgeWorldBoss as its judge. The tick then wears the boss
 * down until EndRound clears the state and the wait starts over. WorldBossRounds outlives the
 * round, and NextNumber reads it to pick a boss that has yet to come.
 */
#include "standin/features/bosses.h"

#include <algorithm>

#include "standin/catalogue/pilots.h"
#include "standin/features/battle.h"
#include "standin/features/charge.h"
#include "standin/game/game_server.h"

namespace Server {

namespace {

// The three holes take the ids 500 to 502, and kFirstHelpPlane begins at 503, so a fourth would
// collide with it.
constexpr int32_t kFirstBlackHole = 500;
constexpr int32_t kBlackHoleRoute = 22;
constexpr int32_t kWorldBossRoute = 23;
// Above what a boss-help plane clears.
constexpr int32_t kBossLevel = 999;
constexpr int kHitsToBreak = 30;

// A black hole comes this long after the battle began or the last round ended. If the player does
// not break it, somebody else does.
constexpr int kSecondsToBlackHole = 70;
// Measured by the same counter as the black hole, which leaves the player 110 - 70 = 40 counted
// seconds to land the hits.
constexpr int kSecondsToOthersKill = 110;

// The client opens the round after 4 s, and shows a boss 2 s after it is due.
constexpr double kEntrySeconds = 4;
constexpr double kBossDelay = 2;
constexpr int32_t kRoundSeconds = 60;
constexpr int64_t kSecondsUntilItLeaves = 7'200;

// In stakes. The drops give back about what the hits cost.
constexpr int64_t kHitPoints = 260;
// The middle of 8 to 20 is 14 stakes, so a blow returns about 0.07 * 14 = 0.98 stakes on average.
constexpr double kDropChance = 0.07;
constexpr int64_t kLeastDrop = 8;
constexpr int64_t kMostDrop = 20;
constexpr int64_t kKillPrize = 100;

constexpr int64_t kRedDiamondPool = 880'000;
constexpr int32_t kSecondsPerHour = 3'600;

struct Bosses {
  bool IsInRound() const { return !objectId.empty(); }

  int secondsWaited = 0;
  int blackHoleHits = 0;
  int roundsFought = 0;

  int32_t bossId = 0;
  std::string objectId;
  int64_t maxHp = 1;
  int64_t hp = 0;
  bool isHalfWayPaid = false;
  double endsAt = 0;
};

WorldBossRounds::Round& RoundOf(Player& player, int32_t bossId) {
  return player.State<WorldBossRounds>().byBoss.at(bossId - kFirstWorldBoss);
}

// The next boss, after the last one fought, that has yet to come in its period; 0 when none has.
int NextNumber(Player& player) {
  // After one round the search goes through 1, 2, 0, so boss number 2 is tried first and number 1
  // last.
  const int last = player.State<Bosses>().roundsFought;
  for (int step = 0; step < kWorldBossCount; ++step) {
    const int boss = (last + step) % kWorldBossCount;
    if (!WorldBossRounds::ThisPeriodOf(player, boss)) {
      return boss + 1;
    }
  }
  return 0;
}

void PushHp(Player& player) {
  const auto& boss = player.State<Bosses>();
  player.Push(
      Actor_WorldBossHpUpdate{.BossId = boss.bossId, .CurrentHp = boss.hp, .MaxHp = boss.maxHp});
}

std::vector<ItemInfo> Drop(Player& player, int32_t itemId, int64_t count) {
  player.Grant(itemId, count);
  return {Item(itemId, count)};
}

bool JudgeWorldBoss(Player& player, Actor_AttackMonster& verdict) {
  auto& boss = player.State<Bosses>();
  Chance& luck = player.Game().Luck();
  const int64_t stake = Stake(player);
  // Capped at what is left, so the hit points end at exactly 0 and the tests for 0 below hold.
  verdict.Damage = std::min(boss.hp, luck.Between(stake / 2, stake * 3 / 2));
  boss.hp -= verdict.Damage;
  WorldBossRounds::Round& round = RoundOf(player, boss.bossId);
  round.ownDamage += verdict.Damage;
  round.hpLeft = boss.hp;
  verdict.MonsterHp = boss.maxHp;
  verdict.MonsterVariationHp = boss.hp;
  PushHp(player);

  // The client reads the other drops only beside an ordinary one.
  const bool isHalfWay = boss.hp <= boss.maxHp / 2 && !std::exchange(boss.isHalfWayPaid, true);
  // The flag above is set only once the boss is at half or less, so the half-way drop falls once,
  // on the player's first blow from there on, even if the other pilots took the boss past half.
  verdict.IsOneKill = isHalfWay || boss.hp == 0 || luck.Happens(kDropChance);
  if (verdict.IsOneKill) {
    verdict.DropItems = Drop(player, kGold, stake * luck.Between(kLeastDrop, kMostDrop));
  }
  if (boss.hp == 0) {
    round.isKilledByPlayer = true;
    verdict.KillDropItems = Drop(player, kGold, stake * kKillPrize);
    player.Game().Raise(player, Killed{.gold = stake * kKillPrize, .isBoss = true});
  } else if (isHalfWay) {
    verdict.PercentDropItems = Drop(player, kRedDiamond, kHalfWayRedDiamonds);
    round.ownRedDiamonds += kHalfWayRedDiamonds;
  }
  return boss.hp == 0;
}

void BeginRound(Player& player, int number, Actor_AttackMonster& verdict) {
  auto& boss = player.State<Bosses>();
  auto& battle = player.State<Battle>();
  boss.bossId = kFirstWorldBoss + number - 1;
  boss.hp = boss.maxHp = WorldBossHp(player);
  boss.isHalfWayPaid = false;
  boss.endsAt = player.Game().Time() + kEntrySeconds + kRoundSeconds;
  battle.quietUntil = boss.endsAt;
  battle.targets.clear();
  // Starts a fresh record stamped with the current period, so ThisPeriodOf finds it and NextNumber
  // passes this boss over until its next period.
  RoundOf(player, boss.bossId) = {
      .period = WorldBossPeriodNow(player, number - 1), .maxHp = boss.maxHp, .hpLeft = boss.maxHp};

  verdict.MonsterId = boss.bossId;
  verdict.MonsterHp = verdict.MonsterVariationHp = boss.maxHp;
  verdict.RedDiamond = kRedDiamondPool;
  verdict.PerTime = kRoundSeconds;
  verdict.TotalRunTime = player.Game().DateText(kSecondsUntilItLeaves);

  // After the verdict, on which the client empties its schedule.
  AfterInBattle(player, kBossDelay, [number](Player& fighter) {
    auto& round = fighter.State<Bosses>();
    round.objectId = Deal(fighter, {{.planeId = round.bossId,
                                     .model = "worldboss" + std::to_string(number),
                                     .level = kBossLevel,
                                     .route = kWorldBossRoute,
                                     .judge = &JudgeWorldBoss}})
                         .front();
  });
}

void EndRound(Player& player) {
  auto& boss = player.State<Bosses>();
  auto& battle = player.State<Battle>();
  player.Push(Actor_PlaneOutOrDie{.PlaneId = boss.bossId,
                                  .ObjectId = boss.objectId,
                                  .IsDead = boss.hp == 0,
                                  .IsOut = boss.hp > 0});
  battle.targets.erase(boss.objectId);
  battle.quietUntil = 0;
  if (boss.hp > 0) {
    RoundOf(player, boss.bossId).fledAt = player.Game().Date();
  }
  // Clears the object id, which ends the round for PassSecond, and sets the wait back to 0. Only
  // the count of rounds lives on.
  boss = {.roundsFought = boss.roundsFought + 1};
}

bool JudgeBlackHole(Player& player, Actor_AttackMonster& verdict) {
  const int number = static_cast<int>(verdict.MonsterId - kFirstBlackHole) + 1;
  int& hits = player.State<Bosses>().blackHoleHits;
  // A player below the hole's VIP level leaves the count as it is. Three counted hits give 1 - 3 /
  // 30 = 0.9.
  hits += VipLevel(player) >= number ? 1 : 0;
  verdict.BossActionPercent = 1 - static_cast<double>(hits) / kHitsToBreak;
  verdict.IsDead = hits == kHitsToBreak;
  if (verdict.IsDead) {
    BeginRound(player, number, verdict);
  }
  return verdict.IsDead;
}

// The other pilots wear the boss down too, but leave the last blow to the player.
void PassSecondOfRound(Player& player) {
  auto& boss = player.State<Bosses>();
  // A dead boss has to be caught here, since the wear below would lift it back to 1.
  if (boss.hp == 0 || player.Game().Time() >= boss.endsAt) {
    EndRound(player);
  } else {
    // maxHp / kHitPoints is the stake at the start of the round, so 60 seconds take about 60 of
    // the 260 stakes and the player has to do the rest.
    boss.hp = std::max<int64_t>(1, boss.hp - boss.maxHp / kHitPoints);
    RoundOf(player, boss.bossId).hpLeft = boss.hp;
    PushHp(player);
  }
}

void PassSecond(Player& player) {
  auto& boss = player.State<Bosses>();
  if (boss.IsInRound()) {
    PassSecondOfRound(player);
  } else if (!IsQuiet(player)) {
    ++boss.secondsWaited;
    const int number = NextNumber(player);
    if (number > 0 && boss.secondsWaited == kSecondsToBlackHole) {
      DealBlackHole(player, number);
    } else if (number > 0 && boss.secondsWaited == kSecondsToOthersKill) {
      StartWorldBoss(player, number);
    }
  }
}

void Begin(Player& player) {
  auto& boss = player.State<Bosses>();
  // Drops a wait or a round left from an earlier battle but keeps the place in the rotation.
  boss = {.roundsFought = boss.roundsFought};
  EveryInBattle(player, 1, &PassSecond);
}

}  // namespace

int32_t WorldBossPeriod(int boss) {
  return 2 * (boss + 1) * kSecondsPerHour;
}

int64_t WorldBossPeriodNow(const Player& player, int boss) {
  // Integer division puts the bounds at multiples of the length: at second 15,000 the first boss
  // is in period 2, the second in period 1 and the third in period 0.
  return player.Game().Date() / WorldBossPeriod(boss);
}

const WorldBossRounds::Round* WorldBossRounds::ThisPeriodOf(Player& player, int boss) {
  const Round& round = player.State<WorldBossRounds>().byBoss.at(boss);
  return round.period == WorldBossPeriodNow(player, boss) ? &round : nullptr;
}

int64_t WorldBossHp(Player& player) {
  return kHitPoints * Stake(player);
}

std::string DealBlackHole(Player& player, int number) {
  player.State<Bosses>().blackHoleHits = 0;
  return Deal(player, {{.planeId = kFirstBlackHole + number - 1,
                        .model = "heidong" + std::to_string(number),
                        .level = kBossLevel,
                        .route = kBlackHoleRoute,
                        .speed = 80,
                        .judge = &JudgeBlackHole}})
      .front();
}

// The verdict already shows the hole destroyed by another pilot. It is pushed only after
// BeginRound has filled in the boss.
void StartWorldBoss(Player& player, int number) {
  Actor_AttackMonster verdict{
      .IsDead = true, .PlaneObjectId = "elsewhere", .UserId = Pilot(player.Game(), 0).UserId};
  BeginRound(player, number, verdict);
  player.Push(verdict);
}

void AddBosses(GameServer& server) {
  server.When<BattleBegan>(&Begin);
}

}  // namespace Server
