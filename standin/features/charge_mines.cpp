// Three gold mines. Buying a mine's good earns a dig, which takes a share of its pool.

#include <algorithm>
#include "proto/game/charge.h"
#include "standin/features/charge.h"
#include "standin/game/game_server.h"

namespace Server {

namespace {

// Serves both as the smallest share that a dig takes and as the level below which a pool is
// refilled.
constexpr int32_t kLeastPercent = 10;

// Kept per player, so one player's digs do not shrink another's pools.
struct Mines {
  std::vector<ChargeChouData> all = {
      {.Type = 1,
       .GoodId = 1331,
       .RewardType = kGold,
       .RewardNum = 500'000,
       .CurrentRewardNum = 365'000},
      {.Type = 2,
       .GoodId = 1332,
       .RewardType = kGold,
       .RewardNum = 2'000'000,
       .CurrentRewardNum = 1'280'000},
      {.Type = 3,
       .GoodId = 1333,
       .RewardType = kRedDiamond,
       .RewardNum = 600'000,
       .CurrentRewardNum = 472'000},
  };
};

Actor_GetChargeChouData SendMines(Player& player) {
  return {.ChouDatas = player.State<Mines>().all};
}

Actor_ChargeChouAction Dig(Player& player, Actor_ChargeChouAction request) {
  auto& mines = player.State<Mines>().all;
  const auto mine = std::ranges::find(mines, request.Type, &ChargeChouData::Type);
  Require(mine != mines.end() && mine->CanOpenCount > 0, "没有开采次数");
  --mine->CanOpenCount;

  const int32_t percent = player.Game().Luck().Between(kLeastPercent, 100);
  // Of 365,000 a roll of 25 takes 91,250 and leaves 273,750, well above the 50,000 below which a
  // pool of 500,000 is refilled.
  const int64_t won = mine->CurrentRewardNum * percent / 100;
  mine->CurrentRewardNum -= won;
  // A pool that is nearly empty is filled again.
  if (mine->CurrentRewardNum < mine->RewardNum * kLeastPercent / 100) {
    // The win is already worked out, so a roll of 100 still pays the old pool in full, and only
    // the next dig meets the fresh one.
    mine->CurrentRewardNum = mine->RewardNum;
  }
  player.Grant(mine->RewardType, won);
  (mine->RewardType == kGold ? request.Gold : request.RedDiamond) = won;
  request.Percent = percent / 100.0;
  return request;
}

void EarnDig(Player& player, const Purchased& purchase) {
  for (ChargeChouData& mine : player.State<Mines>().all) {
    // Every purchase adds one dig, so buying twice before digging saves up two. Other goods add 0.
    mine.CanOpenCount += mine.GoodId == purchase.good.id ? 1 : 0;
  }
}

}  // namespace

void AddChargeMines(GameServer& server) {
  server.On<Actor_GetChargeChouData>(&SendMines);
  server.On<Actor_ChargeChouAction>(&Dig);
  server.When<Purchased>(&EarnDig);
}

}  // namespace Server
