// The holiday exchange: lanterns, firecrackers, mooncakes and lucky bags, which planes drop, are
// handed in for gold or red diamonds. An offer can be taken as often as the items last.

#include <algorithm>

#include "proto/game/activities.h"
#include "standin/catalogue/items.h"
#include "standin/game/game_server.h"

namespace Server {

namespace {

struct Offer {
  // What the client sends back to choose an offer. Exchange searches for it, so it has to be
  // unique but need not match the position in the list.
  int64_t id;
  Stack reward;
  Stacks needs;
};

// Offers are listed to the client in this order. Exchange checks the needs one entry at a time, so
// an item should appear only once in the needs of an offer.
const std::vector<Offer> kOffers = {
    {1, {kGold, 200'000}, {{kLantern, 3}, {kFirecracker, 3}}},
    {2, {kRedDiamond, 30'000}, {{kMooncake, 3}, {kLuckyBag, 2}}},
    {3, {kRedDiamond, 200'000}, {{kLantern, 8}, {kFirecracker, 8}, {kMooncake, 8}, {kLuckyBag, 8}}},
    {4, {kGold, 500'000}, {{kLantern, 2}, {kFirecracker, 2}, {kMooncake, 2}}},
    {5, {kRedDiamond, 100'000}, {{kLantern, 2}, {kFirecracker, 2}, {kMooncake, 2}, {kLuckyBag, 3}}},
};

NationDayData Describe(const Player& player, const Offer& offer) {
  NationDayData data{.NationDayDataId = offer.id,
                     .RewardItemId = offer.reward.itemId,
                     .RewardItemNum = offer.reward.count};
  for (const auto [itemId, count] : offer.needs) {
    // The message's field is narrower than the count a player can hold, so a larger count is shown
    // as INT32_MAX instead of wrapping around.
    data.NationDayItemDataList.push_back({.NeedItemId = itemId,
                                          .NeedItemNum = static_cast<int32_t>(count),
                                          .CurrentItemNum = static_cast<int32_t>(
                                              std::min<int64_t>(player.Count(itemId), INT32_MAX))});
  }
  return data;
}

Actor_GetNationDayData ListOffers(Player& player) {
  Actor_GetNationDayData answer;
  for (const Offer& offer : kOffers) {
    answer.CurrentNationalDayData.push_back(Describe(player, offer));
  }
  return answer;
}

Actor_GetNationDayReward Exchange(Player& player, Actor_GetNationDayReward request) {
  const auto offer = std::ranges::find(kOffers, request.NationDayDataId, &Offer::id);
  // An unknown id leaves the iterator at the end, so this has to come before the offer is read.
  Require(offer != kOffers.end(), "兑换活动不存在");
  // Every need is checked before anything is spent. With 3 lanterns but 2 firecrackers, offer 1 is
  // refused and the lanterns stay.
  for (const auto [itemId, count] : offer->needs) {
    Require(player.Count(itemId) >= count, "材料不足，无法兑换");
  }
  player.Spend(offer->needs);
  player.Grant({offer->reward});
  // The answer has a field for each currency, and an offer pays only one of them: offer 1 reports
  // 200,000 gold and no red diamonds.
  request.Gold = CountIn({offer->reward}, kGold);
  request.RedDiamond = CountIn({offer->reward}, kRedDiamond);
  return request;
}

}  // namespace

void AddHolidayExchange(GameServer& server) {
  server.On<Actor_GetNationDayData>(&ListOffers);
  server.On<Actor_GetNationDayReward>(&Exchange);
}

}  // namespace Server
