// The monster-hero mode, which the account `hero` gets in place of the plane battle. The seated
// heroes attack by themselves; each volley costs a stake a hero, at about fair odds.

#include <algorithm>

#include "proto/common/items.h"
#include "proto/game/rooms.h"
#include "standin/features/batteries.h"
#include "standin/features/battle.h"
#include "standin/game/accounts.h"
#include "standin/game/game_server.h"

namespace Server {

namespace {

// Runs the hunt on a timer: Begin deals a monster, and after a short loading time Beat lets the
// seated heroes strike it for gold. Strike takes the damage off, pays for a kill and counts it
// towards the next boss. A dead monster stays until the client asks for another through Replace,
// while a boss whose time is up is replaced by Beat itself. All of them work on the player's Hunt,
// and DealMonster is the one place that puts a new monster there.
struct Breed {
  int32_t picture;
  const char* name;
  int32_t level;
};

constexpr Breed kBreeds[] = {{3001, "果冻怪", 8},   {3002, "夜蝠", 10},   {4001, "毒蘑菇", 12},
                             {4002, "矿工鼹鼠", 9}, {5001, "水晶蟹", 14}, {6001, "火焰精灵", 16}};
constexpr Breed kBosses[] = {{8001, "赤焰巨龙", 60}, {7001, "远古石魔", 50}};

// Beyond the plane ids, which verdicts name in the same field.
constexpr int64_t kFirstMonsterId = 100'000;
constexpr int64_t kHpPerLevel = 100;
constexpr int32_t kBossSeconds = 45;
constexpr int kKillsPerBoss = 5;
constexpr double kCritChance = 0.1;
// Rage attacks on every beat.
constexpr double kBeatSeconds = 0.125;
// Four beats of an eighth of a second make two volleys a second; in a rage it is eight.
constexpr int kBeatsPerVolley = 4;
constexpr double kLoadingSeconds = 2;
constexpr int32_t kCardSeconds = 15;

// Holds one monster at a time. hp is what is left of it, and zero means that it is dead and not
// yet replaced.
struct Hunt {
  Monster monster;
  int64_t hp = 0;
  size_t dealt = 0;
  size_t bossesDealt = 0;
  int kills = 0;
  int64_t beats = 0;
  // By the server's time.
  double bossLeavesAt = 0;
  double rageEndsAt = 0;
};

bool IsHero(Player& player) {
  return player.Account() == kHeroAccount;
}

bool IsHunting(Player& player) {
  return IsHero(player) && player.State<Battle>().isOn;
}

// Overwrites the current monster, dead or alive. A boss also advances dealt, so ids stay unique
// within a hunt, and the breed whose turn it was is passed over. Level 8 gives 800 HP.
std::vector<Monster> DealMonster(Player& player, bool isBoss = false) {
  auto& hunt = player.State<Hunt>();
  const Breed& breed = isBoss ? kBosses[hunt.bossesDealt++ % std::size(kBosses)]
                              : kBreeds[hunt.dealt % std::size(kBreeds)];
  hunt.hp = breed.level * kHpPerLevel;
  hunt.bossLeavesAt = player.Game().Time() + kBossSeconds;
  hunt.monster = {.MonsterId = kFirstMonsterId + static_cast<int64_t>(hunt.dealt++),
                  .Level = breed.level,
                  .Name = breed.name,
                  .HP = hunt.hp,
                  .TemplateName = "Templates/HeroMonster/" + std::to_string(breed.picture),
                  .IsBoos = isBoss,
                  .LiveTime = isBoss ? kBossSeconds : 0};
  return {hunt.monster};
}

// Zero when no hero is seated, which Beat takes as no attack.
int64_t VolleyCost(Player& player) {
  return Stake(player) *
         std::ranges::count(player.State<Batteries>().heroes, true, &BatteryInfo::IsInBattle);
}

void Strike(Player& player, int64_t damage, bool isCrit) {
  auto& hunt = player.State<Hunt>();
  hunt.hp = std::max<int64_t>(hunt.hp - damage, 0);
  Actor_AttackMonster verdict{.Damage = damage,
                              .MonsterId = hunt.monster.MonsterId,
                              .MonsterHp = hunt.hp,
                              .IsDead = hunt.hp == 0,
                              .IsCrit = isCrit,
                              .UserId = player.profile.UserId};
  if (verdict.IsDead) {
    // Capped, so that further kills keep the progress at 5 of 5, the value ChallengeBoss asks for.
    // Three kills show as 0.6.
    hunt.kills = std::min(hunt.kills + 1, kKillsPerBoss);
    // The prize is the volley's cost times the level. A monster of level 8 has 800 HP and a plain
    // volley takes 100 on average, so about eight volleys are paid back.
    PayKill(player, verdict, VolleyCost(player) * hunt.monster.Level);
  }
  verdict.BossActionPercent = static_cast<double>(hunt.kills) / kKillsPerBoss;
  player.Push(verdict);
}

void Beat(Player& player) {
  auto& hunt = player.State<Hunt>();
  const double now = player.Game().Time();
  // Counted before the early return, so the rhythm goes on while no monster is alive.
  const bool isDue = ++hunt.beats % kBeatsPerVolley == 0 || now < hunt.rageEndsAt;
  const int64_t cost = VolleyCost(player);
  if (hunt.hp == 0) {
    return;
  }
  // Looked at on every beat and before the attack, so a boss whose time has run out takes no last
  // volley.
  if (hunt.monster.IsBoos && now >= hunt.bossLeavesAt) {
    // Without enough gold the volley is left out silently, and the hunt goes on.
    player.Push(Actor_NewMonster{.Monsters = DealMonster(player)});
  } else if (isDue && cost > 0 && player.Count(kGold) >= cost) {
    player.Spend(kGold, cost);
    Chance& luck = player.Game().Luck();
    const bool isCrit = luck.Happens(kCritChance);
    // 75 to 125 damage, doubled by a critical hit.
    Strike(player, luck.Between(kHpPerLevel * 3 / 4, kHpPerLevel * 5 / 4) * (isCrit ? 2 : 1),
           isCrit);
  }
}

void Begin(Player& player) {
  EndBattle(player);
  player.State<Battle>().isOn = true;
  // The reset has to come before the first deal, which already writes into the new Hunt.
  player.State<Hunt>() = {};
  player.Push(Actor_GameStartMonster_Ntt{.Monsters = DealMonster(player)});
  AfterInBattle(player, kLoadingSeconds,
                [](Player& hunter) { EveryInBattle(hunter, kBeatSeconds, &Beat); });
}

// A refresh may have dealt the successor while the last one was still dying.
void Replace(Player& player) {
  if (IsHunting(player) && player.State<Hunt>().hp == 0) {
    player.Push(Actor_NewMonster{.Monsters = DealMonster(player)});
  }
}

// Gives up the current monster without pay; the kills towards the boss stay.
Actor_ManualRefreshMonster Refresh(Player& player) {
  return {.Monsters = DealMonster(player)};
}

Actor_AttackBossMonster ChallengeBoss(Player& player) {
  auto& hunt = player.State<Hunt>();
  Require(hunt.kills == kKillsPerBoss, "进度不足，再消灭几只怪物吧");
  // The progress is spent on the challenge, and the boss's own death counts as the first kill of
  // the next round.
  hunt.kills = 0;
  return {.Monsters = DealMonster(player, true)};
}

bool IsHuntItem(Player& player, const Actor_UseItem& request) {
  constexpr int32_t kItems[] = {kFrenzyCard, kFreezeCard, kSalvoCard, kHolySword};
  return IsHunting(player) && std::ranges::count(kItems, request.ItemId) > 0;
}

Actor_UseItem UseItem(Player& player, Actor_UseItem request) {
  auto& hunt = player.State<Hunt>();
  // Checked before the item is spent, so none is used up between two monsters.
  Require(hunt.hp > 0, "怪物还没有出现");
  player.Spend(request.ItemId, 1);
  request.Value = kCardSeconds;
  if (request.ItemId == kFrenzyCard) {
    // A second card starts the 15 seconds afresh, while a freeze adds its seconds to the time
    // left: a boss may then stay 60 instead of 45.
    hunt.rageEndsAt = player.Game().Time() + kCardSeconds;
    request.Message = "狂暴开启，攻速大增！";
  } else if (request.ItemId == kFreezeCard) {
    hunt.bossLeavesAt += kCardSeconds;
    request.Message = "时间冻结，BOSS停留更久！";
  } else if (request.ItemId == kHolySword) {
    // The damage is exactly the HP left, so this goes through the usual kill with its pay and
    // progress, but costs no volley.
    Strike(player, hunt.hp, true);
    request.Message = "圣剑出鞘，一击必杀！";
  } else {
    // What remains of IsHuntItem's list is kSalvoCard, which calls a boss without touching the
    // kills. An item added to that list needs its own branch, or it ends up here.
    player.Push(Actor_ManualRefreshMonster{.Monsters = DealMonster(player, true)});
    request.Message = "BOSS降临！";
  }
  return request;
}

}  // namespace

void AddMonsters(GameServer& server) {
  server.On<Actor_StartMapRefresh>(&Begin, &IsHero);
  server.On<Actor_NewMonster>(&Replace);
  server.On<Actor_ManualRefreshMonster>(&Refresh);
  server.On<Actor_AttackBossMonster>(&ChallengeBoss);
  server.On<Actor_UseItem>(&UseItem, &IsHuntItem);
}

}  // namespace Server
