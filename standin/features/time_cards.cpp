// The week card and the month card, which pay a reward on each of their days.

#include <algorithm>
#include <set>
#include "proto/game/welfare.h"
#include "standin/features/charge.h"
#include "standin/game/game_server.h"

namespace Server {

namespace {

// A card is sold as either of two goods, good or firstGood, and is the same card whichever was
// bought. The daily reward belongs to the card and not to the good.
struct Card {
  int32_t type;
  int32_t days;
  int32_t good;
  int32_t firstGood;
  int64_t dailyGold;
  Stack dailyItem;
};

constexpr Card kCards[] = {
    {1, 7, 1241, 1242, 30'000, {kFreezeCard, 1}},
    {2, 30, 1243, 1244, 50'000, {kFrenzyCard, 2}},
};

// The types whose reward has been taken; a type in the set is refused by Claim and shown as
// fetched by SendCards.
struct ClaimedToday {
  std::set<int32_t> types;
};

bool Holds(Player& player, const Card& card) {
  const auto& purchases = player.State<Purchases>();
  return purchases.Has(card.good) || purchases.Has(card.firstGood);
}

Actor_GetUserCardInfo SendCards(Player& player) {
  Actor_GetUserCardInfo info;
  for (const Card& card : kCards) {
    const bool isHeld = Holds(player, card);
    // The first-purchase good is offered only while the card is not held, and not to a veteran.
    // Otherwise GoodId is the regular one, 1241 instead of 1242 for the week card.
    const bool isNewer = !isHeld && player.career != Career::Veteran;
    info.Datas.push_back({.Type = card.type,
                          .GoodId = isNewer ? card.firstGood : card.good,
                          .FirstPrice = static_cast<int32_t>(GoodById(card.firstGood).yuan),
                          .CustomPrice = static_cast<int32_t>(GoodById(card.good).yuan),
                          .Gold = GoodById(card.good).gold,
                          .DayGold = card.dailyGold,
                          .DayItems = Items({card.dailyItem}),
                          .IsNewer = isNewer,
                          .BuyState = isHeld,
                          .GetState = player.State<ClaimedToday>().types.contains(card.type),
                          .DaysRemaining = isHeld ? card.days : 0});
  }
  return info;
}

Actor_GetUserCardReward Claim(Player& player, Actor_GetUserCardReward request) {
  const Card* card = std::ranges::find(kCards, request.Type, &Card::type);
  // The search result is tested before it is dereferenced, and holding the card before the claim
  // is recorded, so a refused request does not use up the reward.
  Require(card != std::end(kCards) && Holds(player, *card), "请先购买");
  // The insert is test and record in one: its second is false when the type was already there.
  Require(player.State<ClaimedToday>().types.insert(card->type).second, "今日奖励已领取");
  player.Grant({{kGold, card->dailyGold}, card->dailyItem});
  request.Gold = card->dailyGold;
  request.Items = Items({card->dailyItem});
  return request;
}

}  // namespace

void AddTimeCards(GameServer& server) {
  server.On<Actor_GetUserCardInfo>(&SendCards);
  server.On<Actor_GetUserCardReward>(&Claim);
}

}  // namespace Server
