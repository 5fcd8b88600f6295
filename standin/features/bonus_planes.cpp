#include "standin/features/bonus_planes.h"

#include <algorithm>

#include "standin/features/battle.h"
#include "standin/game/game_server.h"

namespace Server {

namespace {

constexpr double kSecondsBetweenPlanes = 28;
// It has its mirror image at the next id.
constexpr int32_t kBonusRoute = 24;
constexpr double kSpeed = 60;
constexpr int32_t kGameSeconds = 15;
constexpr int32_t kFirstFailRate = 10;
// Those that pay at once are a gift: they fall this many times sooner than their prize warrants.
constexpr double kGenerosity = 4;

void Win(Player& player, int32_t stakes) {
  player.Grant(kGold, Stake(player) * stakes);
}

// The first hit catches each of the three games.
bool JudgeMoneyTree(Player& player, Actor_AttackMonster&) {
  const int32_t score = player.Game().Luck().Between(40, 188);
  Win(player, score);
  player.Push(Actor_YaoQianShuReward{.CountDown = kGameSeconds,
                                     .ScoreList = {score / 100, score / 10 % 10, score % 10}});
  return true;
}

bool JudgeTreasure(Player& player, Actor_AttackMonster&) {
  const int32_t score = 10 * player.Game().Luck().Between(3, 12);
  Win(player, score);
  player.Push(Actor_TreasureReward{.CountDown = kGameSeconds, .Score = score});
  return true;
}

bool JudgeCornucopia(Player& player, Actor_AttackMonster&) {
  const int32_t score = 10 * player.Game().Luck().Between(3, 6);
  player.State<Cornucopia>() = {true, Stake(player), score, kFirstFailRate};
  player.Push(
      Actor_JuBaoPenDeath{.Score = score, .CountDown = kGameSeconds, .FailRate = kFirstFailRate});
  return true;
}

bool JudgeGift(Player& player, Actor_AttackMonster& verdict) {
  if (player.Game().Luck().Happens(kGenerosity / verdict.Level)) {
    PayKill(player, verdict, Stake(player) * verdict.Level);
  }
  return verdict.IsOneKill;
}

struct SpecialPlane {
  int32_t planeId;
  const char* model;
  int32_t level;
  Judge judge;
};

// In the order in which they come.
constexpr SpecialPlane kPlanes[] = {
    {kTreasurePlane, "Treasure", 100, &JudgeTreasure},
    {kFirstHelpPlane, "special1", 40, &JudgeGift},
    {kMoneyTreePlane, "YaoQianShu", 100, &JudgeMoneyTree},
    {kGoldOrbPlane, "GoldBaoZhu", 60, &JudgeGift},
    {kFirstHelpPlane + 1, "special2", 50, &JudgeGift},
    {kCornucopiaPlane, "JuBaoPen", 100, &JudgeCornucopia},
    {kFirstHelpPlane + 2, "special3", 60, &JudgeGift},
};

struct Turn {
  size_t next = 0;
};

void DealNext(Player& player) {
  if (!IsQuiet(player)) {
    const size_t turn = player.State<Turn>().next++;
    DealSpecialPlane(player, kPlanes[turn % std::size(kPlanes)].planeId,
                     kBonusRoute + static_cast<int32_t>(turn % 2));
  }
}

}  // namespace

std::string DealSpecialPlane(Player& player, int32_t planeId, int32_t route) {
  const SpecialPlane* plane = std::ranges::find(kPlanes, planeId, &SpecialPlane::planeId);
  Require(plane != std::end(kPlanes), "没有这种飞机");
  return Deal(player, {{.planeId = planeId,
                        .model = plane->model,
                        .level = plane->level,
                        .route = route,
                        .speed = kSpeed,
                        .judge = plane->judge}})
      .front();
}

void AddBonusPlanes(GameServer& server) {
  server.When<BattleBegan>(
      [](Player& player) { EveryInBattle(player, kSecondsBetweenPlanes, &DealNext); });
}

}  // namespace Server
