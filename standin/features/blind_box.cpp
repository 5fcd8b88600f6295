// The day's blind boxes: eight boxes and six openings, the first free and the others bought as
// goods, with pearls or money. Each opening reveals a prize drawn at random.

#include <algorithm>

#include "proto/game/activities.h"
#include "standin/features/charge.h"
#include "standin/features/mail.h"
#include "standin/game/game_server.h"

namespace Server {

namespace {

constexpr int32_t kBoxCount = 8;
// By opening: 0 is free, the others are goods of the catalogue.
const std::vector<int32_t> kOpeningGoods = {0, 1381, 1382, 1383, 1384, 1385};

struct Prize {
  int32_t itemId;
  int32_t least;
  int32_t most;
  int32_t chancesInHundred;
};

constexpr Prize kPrizes[] = {
    {kGold, 5'000, 60'000, 45}, {kRedDiamond, 2'000, 30'000, 25},
    {kFrenzyCard, 1, 3, 10},    {kFreezeCard, 1, 3, 10},
    {kLockCard, 1, 2, 10},
};

// Sent by mail when the day's openings reach the luck of its marker.
struct LuckPrize {
  int32_t luck;
  const char* title;
  const char* text;
  Stacks rewards;
};

const LuckPrize kLuckPrizes[] = {
    {4,
     "盲盒幸运奖励",
     "今日盲盒幸运值达到4，海量奖励送上！",
     {{kGold, 200'000}, {kFrenzyCard, 2}}},
    {6,
     "盲盒豪华大奖",
     "今日盲盒幸运值达到6，恭喜获得豪华大奖！",
     {{kGold, 500'000}, {kRedDiamond, 50'000}}},
};

struct BlindBoxes {
  int32_t totalCount = 1;
  int32_t usedCount = 0;
  std::vector<BlindBoxData> opened;
};

bool IsOpeningGood(int32_t goodId) {
  return goodId != 0 && std::ranges::count(kOpeningGoods, goodId) > 0;
}

Actor_GetBlindBoxData Describe(Player& player) {
  const auto& boxes = player.State<BlindBoxes>();
  return {.TotalCount = boxes.totalCount,
          .HasUseCount = boxes.usedCount,
          .Lucky = boxes.usedCount,
          .ChargeIds = kOpeningGoods,
          .BlindBoxDatas = boxes.opened};
}

const Prize& DrawPrize(Player& player) {
  int32_t ticket = player.Game().Luck().Between(0, 99);
  for (const Prize& prize : kPrizes) {
    if (ticket < prize.chancesInHundred) {
      return prize;
    }
    ticket -= prize.chancesInHundred;
  }
  return kPrizes[0];
}

Actor_GetBlindBoxReward Open(Player& player, Actor_GetBlindBoxReward request) {
  auto& boxes = player.State<BlindBoxes>();
  Require(request.Pos >= 1 && request.Pos <= kBoxCount, "盲盒不存在");
  Require(std::ranges::count(boxes.opened, request.Pos, &BlindBoxData::Pos) == 0,
          "这个盲盒已经开启过了");
  Require(boxes.usedCount < boxes.totalCount, "没有可用的开启次数，请先购买");

  const Prize& prize = DrawPrize(player);
  const int32_t count = player.Game().Luck().Between(prize.least, prize.most);
  // Currencies come in round hundreds.
  const int32_t amount = prize.most > 100 ? count / 100 * 100 : count;
  player.Grant(prize.itemId, amount);
  BlindBoxData box{.BoxUseCount = ++boxes.usedCount, .Pos = request.Pos};
  if (prize.itemId == kGold) {
    box.Gold = amount;
  } else if (prize.itemId == kRedDiamond) {
    box.RedDiamond = amount;
  } else {
    box.ItemId = prize.itemId;
    box.ItemNum = amount;
  }
  boxes.opened.push_back(box);
  for (const LuckPrize& prize : kLuckPrizes) {
    if (prize.luck == boxes.usedCount) {
      PostLetter(player, prize.title, prize.text, prize.rewards);
    }
  }
  request.Gold = box.Gold;
  request.RedDiamond = box.RedDiamond;
  request.ItemId = box.ItemId;
  request.ItemNum = box.ItemNum;
  return request;
}

// Only the next opening of the day is for sale.
void CheckOrder(Player& player, const Ordering& order) {
  if (!IsOpeningGood(order.good.id)) {
    return;
  }
  const auto& boxes = player.State<BlindBoxes>();
  Require(boxes.totalCount < std::ssize(kOpeningGoods), "今日开启次数已达上限");
  Require(kOpeningGoods[static_cast<size_t>(boxes.totalCount)] == order.good.id,
          "请先开启已购买的盲盒");
}

void GrantOpening(Player& player, const Purchased& purchase) {
  if (IsOpeningGood(purchase.good.id)) {
    ++player.State<BlindBoxes>().totalCount;
  }
}

}  // namespace

void AddBlindBox(GameServer& server) {
  server.On<Actor_GetBlindBoxData>(&Describe);
  server.On<Actor_GetBlindBoxReward>(&Open);
  server.When<Ordering>(&CheckOrder);
  server.When<Purchased>(&GrantOpening);
}

}  // namespace Server
