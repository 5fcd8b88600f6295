// The daily tasks and the boxes that their liveness opens.

#include "proto/game/player.h"
#include "standin/game/game_server.h"

namespace Server {

namespace {

struct Deeds {
  int32_t logins = 0;
  int32_t shots = 0;
  int32_t kills = 0;
};

struct DailyTask {
  const char* name;
  const char* description;
  int32_t Deeds::* deed;
  int32_t goal;
  int64_t gold;
  int64_t liveness;
};

constexpr DailyTask kTasks[] = {
    {"每日报到", "登录游戏", &Deeds::logins, 1, 5'000, 20},
    {"火力全开", "开火或挖矿200次", &Deeds::shots, 200, 10'000, 40},
    {"王牌飞行员", "击败50个敌人", &Deeds::kills, 50, 20'000, 40},
};

Actor_GetUserTask SendTasks(Player& player) {
  Actor_GetUserTask list{.DayBoxLivenessValue = {20, 40, 60, 80, 100},
                         .WeekBoxLivenessValue = {300, 600}};
  list.DayBoxGetStates.resize(list.DayBoxLivenessValue.size());
  list.WeekBoxGetStates.resize(list.WeekBoxLivenessValue.size());
  int32_t id = 0;
  for (const DailyTask& task : kTasks) {
    list.UserTasks.push_back({.TaskId = ++id,
                              .TaskName = task.name,
                              .TaskDescription = task.description,
                              .CurrentValue = std::min(player.State<Deeds>().*task.deed, task.goal),
                              .FocusValue = task.goal,
                              .GoldReward = task.gold,
                              .LivenessReward = task.liveness});
  }
  return list;
}

}  // namespace

void AddTasks(GameServer& server) {
  server.On<Actor_GetUserTask>(&SendTasks);
  server.When<LoggedIn>([](Player& player) { ++player.State<Deeds>().logins; });
  server.When<Shot>([](Player& player) { ++player.State<Deeds>().shots; });
  server.When<Killed>([](Player& player) { ++player.State<Deeds>().kills; });
}

}  // namespace Server
