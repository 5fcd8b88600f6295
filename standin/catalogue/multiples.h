// The weapon levels: cannon multiples in battle, pickaxes in the cave. A level is the price in gold
// of one shot or dig, and its picture is the template Prefabs/Weapon/LEVEL.
#pragma once

#include <cstdint>

namespace Server {

struct Multiple {
  int32_t level;
  const char* name;
  int32_t quality;
  int32_t redDiamondsToUnlock;
};

// By ascending level. The cave's five stages open at 100, 4000, 8000, 30000 and 70000.
inline constexpr Multiple kMultiples[] = {
    {100, "木柄石镐", 1, 0},      {200, "黄铜镐", 1, 20},         {500, "精铁镐", 2, 50},
    {1'000, "白银战镐", 2, 100},  {2'000, "黄金镐", 3, 200},      {4'000, "翡翠藤镐", 3, 400},
    {5'000, "寒冰镐", 4, 500},    {8'000, "紫晶镐", 4, 800},      {10'000, "雷霆钻镐", 5, 1'000},
    {30'000, "熔岩镐", 5, 3'000}, {50'000, "暗月镰镐", 6, 5'000}, {70'000, "星辰神镐", 7, 7'000},
};

}  // namespace Server
