#include "standin/catalogue/pilots.h"

#include <fmt/format.h>

#include "standin/game/game_server.h"
#include "standin/http/http_server.h"

namespace Server {

namespace {

constexpr int64_t kFirstPilotId = 9'000'001;

constexpr const char* kNames[kPilotCount] = {
    "银河一哥",   "星星点灯", "老炮手阿强", "喵星指挥官", "铁皮小七", "月下飞狐",     "火星来客",
    "熊猫机长",   "追风少年", "糖果轰炸机", "矿洞老王",   "夜航的猫", "零号机",       "彗星尾巴",
    "外星打工人", "竹叶青",   "一发入魂",   "云端漫步",   "北极星",   "今天也要暴富",
};

}  // namespace

User Pilot(GameServer& server, int number) {
  const int index = std::abs(number % kPilotCount);
  const int64_t weight = int64_t{index + 2} * (index + 2) * (index + 2);
  return {.NickName = kNames[index],
          .UserId = kFirstPilotId + index,
          .Gold = 2'917'000'000 / weight,
          .RedDiamond = 61'300'000 / weight,
          .Icon = HeadUrl(server, index),
          .VIP = (kPilotCount - index) / 2};
}

std::string HeadPath(int head) {
  return fmt::format("/heads/{}.png", head);
}

std::string HeadUrl(GameServer& server, int64_t number) {
  return server.Http().Url() + HeadPath(static_cast<int>(std::abs(number % kHeadCount)) + 1);
}

}  // namespace Server
