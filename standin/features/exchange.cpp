// The exchange centre's offers, which include the shop's gold for pearls.

#include <algorithm>

#include "proto/common/items.h"
#include "standin/features/features.h"

namespace Server {

namespace {

constexpr int64_t kStock = 999;

struct Offer {
  int64_t id;
  const char* name;
  Stack price;
  Stack gives;
};

constexpr Offer kOffers[] = {
    {1, "1万金币", {kRedDiamond, 1'000}, {kGold, 10'000}},
    {2, "5万金币", {kRedDiamond, 5'000}, {kGold, 50'000}},
    {3, "10万金币", {kRedDiamond, 10'000}, {kGold, 100'000}},
    {11, "6万金币", {kPearl, 60}, {kGold, 60'000}},
    {12, "32万金币", {kPearl, 300}, {kGold, 320'000}},
    {13, "75万金币", {kPearl, 680}, {kGold, 750'000}},
    {14, "145万金币", {kPearl, 1'280}, {kGold, 1'450'000}},
    {15, "380万金币", {kPearl, 3'280}, {kGold, 3'800'000}},
    {16, "780万金币", {kPearl, 6'480}, {kGold, 7'800'000}},
    {kJade, "3000红钻", {kJade, 1}, {kRedDiamond, 3'000}},
};

Actor_ExchangeInfo SendOffers(Player& /*player*/) {
  Actor_ExchangeInfo list;
  for (const Offer& offer : kOffers) {
    list.ExchangeInfos.push_back({.ExchangeId = offer.id,
                                  .MoneyType = offer.price.itemId,
                                  .Num = offer.price.count,
                                  .ExchangeName = offer.name,
                                  .ItemInfo = Item(offer.gives.itemId, offer.gives.count),
                                  .Stock = kStock});
  }
  return list;
}

Actor_ExchangeItem Exchange(Player& player, Actor_ExchangeItem request) {
  const Offer* offer = std::ranges::find(kOffers, request.ExchangeId, &Offer::id);
  const int64_t units = request.ExchangeNum;
  Require(offer != std::end(kOffers), "商品不存在", ErrorCode::StoreIsNull);
  Require(units >= 1 && units <= kStock, "数量有误");
  player.Spend(offer->price.itemId, offer->price.count * units);
  player.Grant(offer->gives.itemId, offer->gives.count * units);
  request.ItemInfo = Item(offer->gives.itemId, offer->gives.count * units);
  return request;
}

}  // namespace

void AddExchange(GameServer& server) {
  server.On<Actor_ExchangeInfo>(&SendOffers);
  server.On<Actor_ExchangeItem>(&Exchange);
}

}  // namespace Server
