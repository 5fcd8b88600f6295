#include "standin/catalogue/items.h"

#include <algorithm>

namespace Server {

namespace {

struct Row {
  int32_t id;
  ItemType type;
  int32_t quality;
  const char* name;
  const char* description;
  // What selling one yields.
  int32_t gold = 0;
};

constexpr Row kItems[] = {
    {kGold, kCurrencyType, 3, "金币", "开火和挖矿都靠它，在矿洞里也叫能量。"},
    {kRedDiamond, kCurrencyType, 6, "红钻", "可以在兑换中心换取金币、道具和红包。"},
    {kHolySword, kSkillType, 7, "圣剑", "传说中一剑劈开星云的武器。"},
    {kCash, kCurrencyType, 6, "红包", "装着好运的现金红包。"},
    {kLiveness, kCurrencyType, 2, "活跃度", "完成任务获得，攒够就能开启宝箱。"},
    {kPearl, kCurrencyType, 4, "宝珠", "深空巨贝孕育的珍宝，可以购买金币和礼包。"},

    {kFrenzyCard, kSkillType, 5, "狂暴卡", "一段时间内射速加倍。"},
    {kFreezeCard, kSkillType, 3, "冰冻卡", "冻结战场上所有的敌机。"},
    {kSalvoCard, kSkillType, 4, "齐射卡", "一段时间内每次开火射出三发子弹。"},
    {kLockCard, kSkillType, 2, "锁定卡", "锁定目标，弹无虚发。"},

    {kAdventurePoints, kPointsType, 3, "冒险点", "每深入一层矿洞都会获得，可以兑换金币。"},
    {kCaveKey, kToolType, 3, "矿洞钥匙", "打开通往下一层的石门。"},

    {kPlainRawStone, kRawStoneType, 2, "神秘原石", "石缝里透出一点绿光，鉴定一下吧。"},
    {2011, kRawStoneType, 4, "紫纹原石", "沉甸甸的晶洞，多半藏着好东西。"},
    {2012, kRawStoneType, 6, "星辉原石", "从天而降的陨石，至今还是温热的。"},

    {kBlastScroll, kConsumableType, 5, "爆破卷轴", "在矿洞中使用，一次炸开好几块岩石。"},
    {kStrengthPotion, kConsumableType, 4, "力量药水", "在矿洞中使用，自动挖矿的速度大幅提升。"},
    {kMagicPotion, kConsumableType, 4, "魔法药水", "在矿洞中使用，自动挖矿时同时多挖一格。"},

    {2101, kSaleableType, 1, "铜矿石", "矿洞里随处可见，可以出售换取金币。", 200},
    {2102, kSaleableType, 2, "白银锭", "前人遗落的银锭，可以出售换取金币。", 800},
    {2103, kSaleableType, 3, "菊石化石", "亿万年前的海洋居民，收藏家愿意出好价钱。", 2'500},
    {2104, kSaleableType, 4, "远古陶罐", "花纹依然鲜艳，可以出售换取金币。", 8'000},
    {2105, kSaleableType, 5, "黄金圣杯", "地下王国宴会上的酒杯，价值不菲。", 30'000},
    {2106, kSaleableType, 7, "矿王之冠", "矿洞之王的冠冕，每个矿工的梦想。", 200'000},

    {2201, kMaterialType, 1, "精钢齿轮", "从废弃矿车上拆下的零件，是制作的材料。"},
    {2202, kMaterialType, 3, "工匠图纸", "画着某种矿镐的做法，可惜缺了一角。"},
    {2301, kToolType, 2, "老矿灯", "陪伴过许多矿工，灯火从未熄灭。"},

    {kLantern, kHolidayType, 3, "红灯笼", "节日期间击落敌机获得，集齐可以兑换奖励。"},
    {kFirecracker, kHolidayType, 3, "开心爆竹", "节日期间击落敌机获得，集齐可以兑换奖励。"},
    {kMooncake, kHolidayType, 4, "团圆月饼", "节日期间击落敌机获得，集齐可以兑换奖励。"},
    {kLuckyBag, kHolidayType, 5, "如意福袋", "节日期间击落敌机获得，集齐可以兑换奖励。"},

    {kJade, kGemType, 2, "翡翠", "温润的绿色宝石，可以兑换红钻。"},
    {3051, kGemType, 3, "海蓝之泪", "像一滴凝固的海水，可以兑换红钻。"},
    {3052, kGemType, 4, "紫晶簇", "在黑暗中生长了千年，可以兑换红钻。"},
    {3053, kGemType, 5, "太阳石", "封存着一缕阳光，可以兑换红钻。"},
    {3054, kGemType, 6, "熔火之心", "握在手里能感到它在跳动，可以兑换红钻。"},
    {3055, kGemType, 7, "星辰之钻", "据说是一颗星星的内核，可以兑换大量红钻。"},

    {kOldMap, kMapType, 3, "破旧藏宝图", "标着一处小小的藏宝洞。"},
    {9002, kMapType, 5, "精致藏宝图", "标着商队埋藏货物的洞窟。"},
    {9003, kMapType, 7, "传说藏宝图", "标着地下王国的宝库。"},

    {6601, kCardType, 3, "蔚蓝星", "星球卡。海洋覆盖的故乡。"},
    {6602, kCardType, 3, "翠风星", "星球卡。终年吹着绿色的风。"},
    {6603, kCardType, 4, "紫环星", "星球卡。光环由水晶碎片组成。"},
    {6604, kCardType, 4, "霜月星", "星球卡。两颗卫星守着一片冰原。"},
    {6605, kCardType, 5, "金沙星", "星球卡。沙漠里流淌着金子。"},
    {6606, kCardType, 6, "烈焰星", "星球卡。没有飞船敢在这里降落。"},
    {6611, kCardType, 3, "果冻怪卡", "怪物卡。集齐一套可以领取奖励。"},
    {6612, kCardType, 3, "夜蝠卡", "怪物卡。集齐一套可以领取奖励。"},
    {6613, kCardType, 4, "蘑菇怪卡", "怪物卡。集齐一套可以领取奖励。"},
    {6614, kCardType, 4, "水晶蟹卡", "怪物卡。集齐一套可以领取奖励。"},
    {6615, kCardType, 5, "火精灵卡", "怪物卡。集齐一套可以领取奖励。"},
    {6616, kCardType, 6, "守财龙卡", "怪物卡。集齐一套可以领取奖励。"},

    {3001, kMonsterType, 1, "果冻怪", "软乎乎的，什么亮晶晶的东西都往肚子里吞。"},
    {3002, kMonsterType, 2, "洞穴夜蝠", "最讨厌有人敲石头吵它睡觉。"},
    {4001, kMonsterType, 2, "蘑菇怪", "假装自己是一朵普通的蘑菇。"},
    {4002, kMonsterType, 3, "鼹鼠矿工", "偷了一顶安全帽，从此自称工头。"},
    {5001, kMonsterType, 4, "水晶蟹", "背上的水晶是它一辈子的积蓄。"},
    {6001, kMonsterType, 5, "火精灵", "住在岩浆边上，脾气一点就着。"},
    {7001, kMonsterType, 6, "符文石像", "奉命看守宝库，已经忘了是谁下的命令。"},
    {8001, kMonsterType, 7, "守财龙", "年纪还小，攒下的金币却已经堆成了山。"},
};

ItemInfo ToItem(const Row& row, int64_t count) {
  return {.ItemId = row.id,
          .Name = row.name,
          .IconPath = std::to_string(row.id),
          .Num = count,
          .Description = row.description,
          .Type = row.type,
          .Gold = static_cast<double>(row.gold),
          .Quality = row.quality};
}

}  // namespace

std::vector<ItemInfo> AllItems() {
  std::vector<ItemInfo> items;
  for (const Row& row : kItems) {
    items.push_back(ToItem(row, 0));
  }
  return items;
}

std::vector<int32_t> ItemIdsOfType(ItemType type) {
  std::vector<int32_t> ids;
  for (const Row& row : kItems) {
    if (row.type == type) {
      ids.push_back(row.id);
    }
  }
  return ids;
}

ItemInfo Item(int32_t itemId, int64_t count) {
  const Row* row = std::ranges::find(kItems, itemId, &Row::id);
  return row == std::end(kItems) ? ItemInfo{.ItemId = itemId, .Name = "道具", .Num = count}
                                 : ToItem(*row, count);
}

std::vector<ItemInfo> Items(const Stacks& stacks) {
  std::vector<ItemInfo> items;
  for (const auto [itemId, count] : stacks) {
    items.push_back(Item(itemId, count));
  }
  return items;
}

std::vector<ItemInfo> OtherItems(const Stacks& stacks) {
  std::vector<ItemInfo> items = Items(stacks);
  std::erase_if(items, [](const ItemInfo& item) {
    return item.ItemId == kGold || item.ItemId == kRedDiamond;
  });
  return items;
}

int64_t CountIn(const Stacks& stacks, int32_t itemId) {
  int64_t total = 0;
  for (const Stack& stack : stacks) {
    total += stack.itemId == itemId ? stack.count : 0;
  }
  return total;
}

}  // namespace Server
