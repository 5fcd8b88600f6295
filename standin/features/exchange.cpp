// The exchange centre's offers, which include the shop's gold for pearls, and the account that cash
// would be paid out to.

#include <algorithm>
#include <map>

#include "proto/common/items.h"
#include "proto/game/charge.h"
#include "standin/features/charge.h"
#include "standin/game/game_server.h"

namespace Server {

namespace {

// A large stock and not a special case: it is counted down like the others, so such an offer ends
// after 99,999 units.
constexpr int64_t kUnlimited = 99'999;

struct Offer {
  // Several offers use the item's id as their own, so the ids need not run in order. They must
  // differ, because Exchange takes the first match.
  int64_t id;
  const char* name;
  Stack price;
  Stack gives;
  // For each player.
  int64_t stock = kUnlimited;
  int32_t vip = 0;
};

// After the two stacks come the stock and then the VIP level, so the 5 and 1 of offer 23 allow
// five units from VIP 1. An offer that leaves both out gets the default stock and asks for no VIP
// level.
constexpr Offer kOffers[] = {
    // A battle that runs out of gold proposes one of the first seven, by the red diamonds at hand.
    {1, "2.5万金币", {kRedDiamond, 2'500}, {kGold, 25'000}},
    {2, "5万金币", {kRedDiamond, 5'000}, {kGold, 50'000}},
    {3, "10万金币", {kRedDiamond, 10'000}, {kGold, 100'000}},
    {4, "20万金币", {kRedDiamond, 20'000}, {kGold, 200'000}},
    {5, "50万金币", {kRedDiamond, 50'000}, {kGold, 500'000}},
    {6, "250万金币", {kRedDiamond, 250'000}, {kGold, 2'500'000}},
    {7, "500万金币", {kRedDiamond, 500'000}, {kGold, 5'000'000}},
    {8, "1万金币", {kAdventurePoints, 100}, {kGold, 10'000}},
    {9, "12万金币", {kAdventurePoints, 1'000}, {kGold, 120'000}, 10},

    {11, "6万金币", {kPearl, 60}, {kGold, 60'000}},
    {12, "32万金币", {kPearl, 300}, {kGold, 320'000}},
    {13, "75万金币", {kPearl, 680}, {kGold, 750'000}},
    {14, "145万金币", {kPearl, 1'280}, {kGold, 1'450'000}},
    {15, "380万金币", {kPearl, 3'280}, {kGold, 3'800'000}},
    {16, "780万金币", {kPearl, 6'480}, {kGold, 7'800'000}},

    // The guide points at the first of these.
    {kJade, "3000红钻", {kJade, 1}, {kRedDiamond, 3'000}},
    {3051, "4000红钻", {3051, 1}, {kRedDiamond, 4'000}},
    {3052, "6000红钻", {3052, 1}, {kRedDiamond, 6'000}},
    {3053, "1万红钻", {3053, 1}, {kRedDiamond, 10'000}},
    {3054, "2万红钻", {3054, 1}, {kRedDiamond, 20'000}},
    {3055, "5万红钻", {3055, 1}, {kRedDiamond, 50'000}},

    // Cash is counted in fen.
    {21, "0.3元红包", {kRedDiamond, 3'000}, {kCash, 30}, 1},
    {22, "1元红包", {kRedDiamond, 10'000}, {kCash, 100}, 3},
    {23, "5元红包", {kRedDiamond, 50'000}, {kCash, 500}, 5, 1},
    {24, "10元红包", {kRedDiamond, 100'000}, {kCash, 1'000}, 10, 2},
    {25, "50元红包", {kRedDiamond, 500'000}, {kCash, 5'000}, 10, 4},
    {26, "100元红包", {kRedDiamond, 1'000'000}, {kCash, 10'000}, 10, 6},

    {kFrenzyCard, "狂暴卡", {kRedDiamond, 2'000}, {kFrenzyCard, 1}},
    {kFreezeCard, "冰冻卡", {kRedDiamond, 500}, {kFreezeCard, 1}},
    {kSalvoCard, "齐射卡", {kRedDiamond, 1'500}, {kSalvoCard, 1}},
    {kLockCard, "锁定卡", {kRedDiamond, 200}, {kLockCard, 1}},
    {kBlastScroll, "爆破卷轴", {kRedDiamond, 1'000}, {kBlastScroll, 1}},
    {kStrengthPotion, "力量药水", {kRedDiamond, 800}, {kStrengthPotion, 1}},
    {kMagicPotion, "魔法药水", {kRedDiamond, 800}, {kMagicPotion, 1}},
    {kOldMap, "破旧藏宝图", {kAdventurePoints, 2'000}, {kOldMap, 1}, 3},
};

struct Customer {
  std::string payeeName;
  std::string payeeAccount;
  // By offer.
  std::map<int64_t, int64_t> unitsTaken;
};

int64_t StockLeft(Player& player, const Offer& offer) {
  // Indexing the map adds a 0 for an offer not taken yet, so its full stock is left.
  return offer.stock - player.State<Customer>().unitsTaken[offer.id];
}

Actor_ExchangeInfo SendOffers(Player& player) {
  const Customer& customer = player.State<Customer>();
  // Both are empty until BindAccount has stored them.
  Actor_ExchangeInfo list{.Name = customer.payeeName, .Account = customer.payeeAccount};
  for (const Offer& offer : kOffers) {
    list.ExchangeInfos.push_back({.ExchangeId = offer.id,
                                  .MoneyType = offer.price.itemId,
                                  .Num = offer.price.count,
                                  .ExchangeName = offer.name,
                                  .ItemInfo = Item(offer.gives.itemId, offer.gives.count),
                                  .VipLimit = offer.vip,
                                  .Stock = StockLeft(player, offer)});
  }
  return list;
}

Actor_ExchangeItem Exchange(Player& player, Actor_ExchangeItem request) {
  const Offer* offer = std::ranges::find(kOffers, request.ExchangeId, &Offer::id);
  Require(offer != std::end(kOffers), "商品不存在", ErrorCode::StoreIsNull);
  Customer& customer = player.State<Customer>();
  const int64_t units = request.ExchangeNum;
  const bool isCash = offer->gives.itemId == kCash;
  // Without this, a count of 0 or below would make the price nothing or a negative amount.
  Require(units >= 1, "数量有误");
  // This also bounds the products below: 99,999 units times 7,800,000, the largest count on offer,
  // is about 780 billion, which fits in 64 bits.
  Require(units <= StockLeft(player, *offer), "剩余兑换次数不足");
  Require(VipLevel(player) >= offer->vip, "VIP等级不足");
  Require(!isCash || !customer.payeeAccount.empty(), "请先绑定支付宝账号");

  // Nothing has changed before this point, and the units are booked only after the spend, so a
  // spend that throws uses up no stock.
  player.Spend(offer->price.itemId, offer->price.count * units);
  customer.unitsTaken[offer->id] += units;
  request.ItemInfo = Item(offer->gives.itemId, offer->gives.count * units);
  // Cash is not granted as an item: the price is taken and the units are booked, but the reply
  // says that this server pays nothing out.
  if (isCash) {
    request.Message = "兑换成功（演示服务器不会实际打款）";
  } else {
    // Grants the total worked out above: 3 units of offer 1 give 75,000 gold for 7,500 red
    // diamonds.
    player.Grant(offer->gives.itemId, request.ItemInfo->Num);
  }
  return request;
}

bool IsPhoneOrMail(const std::string& account) {
  constexpr size_t kPhoneDigits = 11;
  // A mail address needs only an @ somewhere, while a phone number must be exactly 11 digits and
  // nothing else. An empty text fails both tests.
  return account.find('@') != std::string::npos ||
         (account.size() == kPhoneDigits &&
          account.find_first_not_of("0123456789") == std::string::npos);
}

Actor_AlipayDataSet BindAccount(Player& player, const Actor_AlipayDataSet& request) {
  Customer& customer = player.State<Customer>();
  // A filled account marks the player as bound, which works because IsPhoneOrMail turns down an
  // empty one.
  Require(customer.payeeAccount.empty(), "已经绑定过支付宝账号");
  Require(!request.Name.empty() && IsPhoneOrMail(request.Account), "请填写手机号或邮箱");
  customer.payeeName = request.Name;
  customer.payeeAccount = request.Account;
  return {.Message = "绑定成功"};
}

}  // namespace

void AddExchange(GameServer& server) {
  server.On<Actor_ExchangeInfo>(&SendOffers);
  server.On<Actor_ExchangeItem>(&Exchange);
  server.On<Actor_AlipayDataSet>(&BindAccount);
}

}  // namespace Server
