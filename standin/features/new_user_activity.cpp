// The new player's red packets: a week of levels, reached by firing gold.

#include <algorithm>

#include "proto/game/activities.h"
#include "standin/game/game_server.h"

namespace Server {

namespace {

constexpr int64_t kWeekSeconds = int64_t{7} * 24 * 60 * 60;
constexpr int64_t kExpOfLevels[] = {0, 20'000, 100'000, 500'000, 2'000'000};
constexpr int32_t kRedPacketPerLevel = 30;

struct NewUserActivity {
  explicit NewUserActivity(const Player& player) : end(player.Game().DateText(kWeekSeconds)) {}

  std::string end;
  int64_t exp = 0;
};

void GainExp(Player& player, const Shot& shot) {
  int64_t& exp = player.State<NewUserActivity>().exp;
  const int64_t* nextLevel = std::ranges::upper_bound(kExpOfLevels, exp);
  exp += shot.cost;
  if (nextLevel != std::end(kExpOfLevels) && exp >= *nextLevel) {
    player.Push(Actor_NewUserActivityRewardNotify{.HasRedPacket = true});
  }
}

Actor_GetNewUserActivity SendActivity(Player& player) {
  const auto& activity = player.State<NewUserActivity>();
  Actor_GetNewUserActivity answer{.Exp = activity.exp, .ExpiredTime = activity.end};
  int32_t level = 0;
  for (const int64_t exp : kExpOfLevels) {
    ++level;
    answer.Level = activity.exp >= exp ? level : answer.Level;
    answer.NewUserActivitys.push_back({.Level = level,
                                       .Exp = exp,
                                       .RedPacket = level * kRedPacketPerLevel,
                                       .NewUserActivityConfigId = level});
  }
  return answer;
}

}  // namespace

void AddNewUserActivity(GameServer& server) {
  server.On<Actor_GetNewUserActivity>(&SendActivity);
  server.When<Shot>(&GainExp);
}

}  // namespace Server
