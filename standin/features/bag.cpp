// The bag: what it holds, selling from it and appraising its raw stones.

#include <map>

#include "proto/common/items.h"
#include "proto/game/player.h"
#include "standin/game/game_server.h"

namespace Server {

namespace {

constexpr int64_t kGoldPerAppraisal = 5'000;
constexpr int32_t kAllStones = 0;

struct Appraisals {
  bool hasHadOne = false;
};

Actor_BagInfo SendBag(Player& player) {
  return {.Items = player.Bag()};
}

Actor_BagItemSell Sell(Player& player, Actor_BagItemSell sale) {
  const ItemInfo item = Item(sale.ItemId);
  Require(item.Type == kSaleableType, "该道具不能出售");
  Require(sale.ItemNum >= 1, "请选择出售数量");
  player.Spend(sale.ItemId, sale.ItemNum);
  sale.Gold = static_cast<int64_t>(item.Gold) * sale.ItemNum;
  player.Grant(kGold, sale.Gold);
  return sale;
}

// Each better stone starts one gem higher. A player's first holds the jade that the guide goes on
// to exchange.
int32_t GemIn(Player& player, int32_t stone) {
  if (!std::exchange(player.State<Appraisals>().hasHadOne, true)) {
    return kJade;
  }
  constexpr int32_t kStepsUp[] = {0, 0, 0, 0, 0, 0, 1, 1, 2, 3};
  return kJade + (stone - kPlainRawStone) + player.Game().Luck().Pick(kStepsUp);
}

Actor_BagItemJianDing Appraise(Player& player, Actor_BagItemJianDing request) {
  Stacks stones;
  int64_t stoneCount = 0;
  for (const int32_t stone : ItemIdsOfType(kRawStoneType)) {
    const int64_t wanted =
        request.ItemId == kAllStones ? player.Count(stone) : int64_t{request.ItemId == stone};
    stones.push_back({stone, wanted});
    stoneCount += wanted;
  }
  Require(stoneCount > 0, "没有可鉴定的原石");
  Stacks price = stones;
  price.push_back({kGold, stoneCount * kGoldPerAppraisal});
  player.Spend(price);

  std::map<int32_t, int64_t> gems;
  for (const auto [stone, count] : stones) {
    for (int64_t i = 0; i < count; ++i) {
      ++gems[GemIn(player, stone)];
    }
  }
  for (const auto [gem, count] : gems) {
    player.Grant(gem, count);
    request.Items.push_back(Item(gem, count));
  }
  return request;
}

}  // namespace

void AddBag(GameServer& server) {
  server.On<Actor_BagInfo>(&SendBag);
  server.On<Actor_BagItemSell>(&Sell);
  server.On<Actor_BagItemJianDing>(&Appraise);
}

}  // namespace Server
