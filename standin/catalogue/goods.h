// What can be bought with money or, at ten pearls a yuan, with pearls.
#pragma once

#include "standin/catalogue/items.h"

namespace Server {

inline constexpr int32_t kPiggyBankGood = 1240;
inline constexpr int32_t kLevel5000Good = 1253;
inline constexpr int32_t kOneYuanGood = 1254;
inline constexpr int32_t kSkinGood = 1361;

enum class Limit { None, Daily, Weekly, Once };

struct Good {
  int32_t id = 0;
  std::string name;
  double yuan = 0;
  Limit limit = Limit::None;
  int32_t gold = 0;
  Stacks items;

  // These make up the payment server's product list, and only money buys them.
  bool IsPearlPack() const { return CountIn(items, kPearl) > 0; }
  int64_t PearlPrice() const;
  // The items as the client reads them: "[[101,2],[102,1]]".
  std::string ItemsJson() const;
};

const std::vector<Good>& AllGoods();
// Throws a Refusal when there is no such good.
const Good& GoodById(int32_t id);

}  // namespace Server
