#include "standin/catalogue/vip.h"

#include <fmt/format.h>

namespace Server {

namespace {

struct Level {
  int32_t yuan;
  const char* newPrivilege;
};

constexpr Level kLevels[] = {
    {0, "每日可领取救济金"},       {6, "专属VIP徽章"},          {30, "每日特惠礼包升级"},
    {100, "战场出现VIP首领"},      {300, "存钱罐容量提升"},     {600, "开放更多兑换商品"},
    {1'000, "每日特惠礼包再升级"}, {2'000, "战场出现高级首领"}, {5'000, "存钱罐容量翻倍"},
    {10'000, "战场出现至尊首领"},  {20'000, "至尊彩翼徽章"},
};

// Lines are separated by ";", and "[new]" marks the one that the level adds.
std::string Privileges(int32_t level) {
  if (level == 0) {
    return kLevels[0].newPrivilege;
  }
  return fmt::format("[new]{};每日签到加赠{}万金币;可购买VIP{}每日礼包;{}",
                     kLevels[level].newPrivilege, level, level, kLevels[0].newPrivilege);
}

}  // namespace

std::vector<VipData> VipTable() {
  std::vector<VipData> table;
  for (int32_t level = 0; level < std::ssize(kLevels); ++level) {
    table.push_back(
        {.Level = level, .Price = kLevels[level].yuan, .Description = Privileges(level)});
  }
  return table;
}

int32_t VipLevelFor(int32_t totalYuan) {
  int32_t level = 0;
  while (level + 1 < std::ssize(kLevels) && kLevels[level + 1].yuan <= totalYuan) {
    ++level;
  }
  return level;
}

}  // namespace Server
