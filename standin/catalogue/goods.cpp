#include "standin/catalogue/goods.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "standin/game/refusal.h"

namespace Server {

namespace {

constexpr int kPearlsPerYuan = 10;

std::vector<Good> MakeGoods() {
  using enum Limit;
  // The holiday packs that hold four kinds of item.
  const Stacks holidayTreats = {{kLantern, 3}, {kFirecracker, 3}, {kMooncake, 2}, {kLuckyBag, 1}};
  const Stacks holidayFeast = {{kLuckyBag, 5}, {kSalvoCard, 8}, {kFreezeCard, 8}, {kMooncake, 6}};
  return {
      // Pearl packs.
      {1001, "60宝珠", 6, None, 0, {{kPearl, 60}}},
      {1002, "300宝珠", 30, None, 0, {{kPearl, 300}}},
      {1003, "680宝珠", 68, None, 0, {{kPearl, 680}}},
      {1004, "1280宝珠", 128, None, 0, {{kPearl, 1280}}},
      {1005, "3280宝珠", 328, None, 0, {{kPearl, 3280}}},
      {1006, "6480宝珠", 648, None, 0, {{kPearl, 6480}}},

      // The first charge, one for each tier.
      {1201, "6元首充礼包", 6, Once, 0, {}},
      {1202, "30元首充礼包", 30, Once, 0, {}},
      {1203, "68元首充礼包", 68, Once, 0, {}},
      {1204, "128元首充礼包", 128, Once, 0, {}},

      // The discount store. The client knows the daily packs by id and the weekly ones by name.
      {1220, "每日补给包", 3, Daily, 40'000, {{kLockCard, 1}}},
      {1221, "每日巡航包", 6, Daily, 80'000, {{kFreezeCard, 1}, {kLockCard, 1}}},
      {1222, "每日突击包", 12, Daily, 160'000, {{kFrenzyCard, 1}, {kFreezeCard, 2}}},
      {1223, "每日矿工包", 30, Daily, 400'000, {{kBlastScroll, 2}, {kStrengthPotion, 2}}},
      {1224, "每日精英包", 68, Daily, 920'000, {{kFrenzyCard, 4}, {kSalvoCard, 4}}},
      {1225, "每日王牌包", 128, Daily, 1'750'000, {{kFrenzyCard, 8}, {kSalvoCard, 8}}},
      {1226, "每日舰长包", 328, Daily, 4'600'000, {{kSalvoCard, 20}, {kOldMap, 2}}},
      {1227, "每日至尊包", 648, Daily, 9'300'000, {{kSalvoCard, 40}, {kOldMap, 5}}},
      {1230, "[周礼包]启航", 18, Weekly, 270'000, {{kFreezeCard, 3}, {kLockCard, 3}}},
      {1231, "[周礼包]探险", 68, Weekly, 1'050'000, {{kMagicPotion, 5}, {kOldMap, 1}}},
      {1232, "[周礼包]远征", 198, Weekly, 3'200'000, {{kFrenzyCard, 15}, {kSalvoCard, 15}}},

      // Single offers.
      {kLevel5000Good, "直升5000倍礼包", 30, Once, 500'000, {{kFrenzyCard, 5}, {kFreezeCard, 5}}},
      {kOneYuanGood, "一元新手礼包", 1, Once, 60'000, {{kFrenzyCard, 2}, {kFreezeCard, 2}}},
      {kSkinGood, "战机皮肤礼包", 68, None, 680'000, {{kFrenzyCard, 5}, {kSalvoCard, 5}}},

      // The welfare hub. A card's first purchase is a good of its own, as it costs less.
      {kPiggyBankGood, "砸开存钱罐", 6, None, 0, {}},
      {1241, "周卡", 30, None, 300'000, {}},
      {1242, "周卡", 6, Once, 300'000, {}},
      {1243, "月卡", 98, None, 980'000, {}},
      {1244, "月卡", 68, Once, 980'000, {}},

      // The consecutive packs: three tiers of three, which the client's settings name.
      {1301, "18元连充礼包·一", 18, Daily, 200'000, {{101, 1}, {102, 1}}},
      {1302, "18元连充礼包·二", 18, Daily, 240'000, {{101, 2}, {102, 2}, {103, 1}}},
      {1303, "18元连充礼包·三", 18, Daily, 300'000, {{2, 2'000}, {101, 3}, {102, 3}, {103, 2}}},
      {1304, "88元连充礼包·一", 88, Daily, 1'000'000, {{101, 4}, {102, 4}}},
      {1305, "88元连充礼包·二", 88, Daily, 1'200'000, {{101, 6}, {102, 6}, {103, 4}}},
      {1306, "88元连充礼包·三", 88, Daily, 1'500'000, {{2, 9'000}, {101, 8}, {102, 8}, {103, 6}}},
      {1307, "168元连充礼包·一", 168, Daily, 2'000'000, {{101, 8}, {102, 8}}},
      {1308, "168元连充礼包·二", 168, Daily, 2'400'000, {{101, 12}, {102, 12}, {103, 8}}},
      {1309, "168元连充礼包·三", 168, Daily, 3'000'000, {{2, 20'000}, {101, 16}, {103, 12}}},

      // The rolled offer, one for each price. The bonus comes on top.
      {1321, "点石成金6元", 6, None, 60'000, {}},
      {1322, "点石成金28元", 28, None, 280'000, {}},
      {1323, "点石成金88元", 88, None, 880'000, {}},
      {1324, "点石成金168元", 168, None, 1'680'000, {}},
      {1325, "点石成金288元", 288, None, 2'880'000, {}},
      {1326, "点石成金358元", 358, None, 3'580'000, {}},

      // The holiday's gift packs, which the client's settings name.
      {1371, "国庆团圆礼包", 6, Daily, 60'000, {{kLantern, 2}, {kFirecracker, 2}}},
      {1372, "国庆欢庆礼包", 30, Daily, 0, holidayTreats},
      {1373, "国庆如意礼包", 68, Daily, 700'000, {{kMooncake, 4}, {kLuckyBag, 2}, {101, 5}}},
      {1374, "国庆盛典礼包", 128, Daily, 1'400'000, holidayFeast},

      // Each earns a dig in its gold mine.
      {1331, "初级矿区占位", 12, None, 120'000, {}},
      {1332, "中级矿区占位", 50, None, 500'000, {}},
      {1333, "高级矿区占位", 128, None, 1'280'000, {}},

      // The VIP's daily gift, one for each band of levels.
      {1255, "VIP1每日礼包", 6, Daily, 90'000, {{101, 1}, {102, 1}, {103, 1}}},
      {1256, "VIP2每日礼包", 12, Daily, 180'000, {{101, 2}, {102, 2}, {103, 1}}},
      {1257, "VIP3每日礼包", 18, Daily, 280'000, {{101, 3}, {102, 3}, {103, 2}}},
      {1258, "VIP4每日礼包", 30, Daily, 480'000, {{101, 4}, {102, 4}, {103, 3}}},
      {1259, "VIP5每日礼包", 50, Daily, 820'000, {{101, 6}, {102, 6}, {103, 4}}},
      {1260, "VIP6每日礼包", 68, Daily, 1'150'000, {{101, 8}, {102, 8}, {103, 6}}},
      {1261, "VIP7每日礼包", 98, Daily, 1'700'000, {{101, 10}, {102, 10}, {103, 8}}},
      {1262, "VIP8每日礼包", 128, Daily, 2'300'000, {{101, 15}, {102, 15}, {103, 10}}},
  };
}

}  // namespace

int64_t Good::PearlPrice() const {
  return std::llround(yuan * kPearlsPerYuan);
}

std::string Good::ItemsJson() const {
  std::vector<std::string> pairs;
  for (const auto [itemId, count] : items) {
    pairs.push_back(fmt::format("[{},{}]", itemId, count));
  }
  return fmt::format("[{}]", fmt::join(pairs, ","));
}

const std::vector<Good>& AllGoods() {
  static const std::vector<Good> kGoods = MakeGoods();
  return kGoods;
}

const Good& GoodById(int32_t id) {
  const auto good = std::ranges::find(AllGoods(), id, &Good::id);
  Require(good != AllGoods().end(), "商品不存在", ErrorCode::StoreIsNull);
  return *good;
}

}  // namespace Server
