// The daily tasks and the boxes that their liveness opens.

#include <algorithm>
#include <set>

#include "proto/game/player.h"
#include "standin/game/game_server.h"

namespace Server {

namespace {

constexpr double kSecondsPerMinute = 60;
constexpr int32_t kVeteranWeekLiveness = 320;
constexpr int64_t kGoldPerLiveness = 200;

// Plain counters, raised by the event handlers in AddTasks. The task table points at them by
// member, so a new kind of task needs a counter here, a handler that raises it and a row in
// kTasks.
struct Deeds {
  int32_t logins = 0;
  int32_t shots = 0;
  int32_t kills = 0;
  int32_t bosses = 0;
  int32_t minutes = 0;
  int32_t purchases = 0;
};

struct DailyTask {
  int32_t id;
  const char* name;
  const char* description;
  // Which counter measures the task: player.State<Deeds>().*deed reads, say, shots for task 2.
  int32_t Deeds::* deed;
  int32_t goal;
  int64_t gold;
  int32_t liveness;
};

// The client knows 8 as the task of the online rewards, and 9 as the shop's.
constexpr DailyTask kTasks[] = {
    {1, "每日报到", "登录游戏", &Deeds::logins, 1, 5'000, 30},
    {2, "火力全开", "开火或挖矿200次", &Deeds::shots, 200, 10'000, 30},
    {9, "补给采购", "购买任意一件商品", &Deeds::purchases, 1, 30'000, 30},
    {8, "坚守岗位", "在线10分钟", &Deeds::minutes, 10, 8'000, 20},
    {3, "王牌飞行员", "击败50个敌人", &Deeds::kills, 50, 20'000, 30},
    {4, "首领猎手", "击败1个首领", &Deeds::bosses, 1, 50'000, 30},
};

struct Boxes {
  std::vector<int32_t> needs;
  // One flag for each need, at the same index. It must stay declared after needs, whose size its
  // initialiser reads: {300, 600} gives two flags, both false.
  std::vector<bool> opened = std::vector<bool>(needs.size());
  int32_t liveness = 0;
};

struct Progress {
  explicit Progress(const Player& player) {
    // A veteran starts at 320, already enough for the first week box at 300 and 280 short of the
    // second at 600.
    week.liveness = player.career == Career::Veteran ? kVeteranWeekLiveness : 0;
  }

  std::set<int32_t> collected;
  Boxes day{{30, 60, 90, 120, 150}};
  Boxes week{{300, 600}};
};

// The deed is done and the reward not yet taken. Both ways of collecting ask this before Reward,
// which does not check it again.
bool IsReady(Player& player, const DailyTask& task) {
  return player.State<Deeds>().*task.deed >= task.goal &&
         !player.State<Progress>().collected.contains(task.id);
}

Actor_GetUserTask SendTasks(Player& player) {
  const auto& progress = player.State<Progress>();
  Actor_GetUserTask list{.TodayLiveness = progress.day.liveness,
                         .WeekLiveness = progress.week.liveness,
                         .DayBoxGetStates = progress.day.opened,
                         .WeekBoxGetStates = progress.week.opened,
                         .DayBoxLivenessValue = progress.day.needs,
                         .WeekBoxLivenessValue = progress.week.needs};
  for (const DailyTask& task : kTasks) {
    list.UserTasks.push_back({.TaskId = task.id,
                              .TaskName = task.name,
                              .TaskDescription = task.description,
                              .CurrentValue = std::min(player.State<Deeds>().*task.deed, task.goal),
                              .FocusValue = task.goal,
                              .IsGet = progress.collected.contains(task.id),
                              .GoldReward = task.gold,
                              .LivenessReward = task.liveness});
  }
  // What can be collected comes first, and what has been last.
  std::ranges::stable_sort(list.UserTasks, {}, [](const ProtoUserTask& task) {
    // False sorts before true, so a ready task (false, false) precedes an unfinished one (false,
    // true), and collected ones (true, ...) end the list. The stable sort keeps the order of
    // kTasks within each group.
    return std::pair(task.IsGet, task.CurrentValue < task.FocusValue);
  });
  return list;
}

void Reward(Player& player, const DailyTask& task) {
  auto& progress = player.State<Progress>();
  progress.collected.insert(task.id);
  // The set holds each id once, so its size reaches that of kTasks with the last task collected,
  // and the event is raised at that moment.
  if (progress.collected.size() == std::size(kTasks)) {
    player.Game().Raise(player, DailyTasksCollected{});
  }
  // The same liveness counts for day and week. All six tasks together give 170, which passes the
  // last day box at 150.
  progress.day.liveness += task.liveness;
  progress.week.liveness += task.liveness;
  player.Grant(kGold, task.gold);
}

Actor_FinishTask Collect(Player& player, const Actor_FinishTask& request) {
  const DailyTask* task = std::ranges::find(kTasks, request.TaskId, &DailyTask::id);
  // The end is tested first, since an unknown id leaves nothing to dereference.
  Require(task != std::end(kTasks) && IsReady(player, *task), "任务尚未完成或已领取");
  Reward(player, *task);
  return {.TaskId = task->id, .Gold = task->gold, .Liveness = task->liveness};
}

Actor_OnkeyGetTaskReward CollectAll(Player& player) {
  Actor_OnkeyGetTaskReward sum;
  for (const DailyTask& task : kTasks) {
    if (IsReady(player, task)) {
      Reward(player, task);
      sum.Gold += task.gold;
      sum.Liveness += task.liveness;
    }
  }
  // Each task in the table pays gold, so a sum of 0 means that none was ready. A task added
  // without gold would break this test.
  Require(sum.Gold > 0, "没有可领取的奖励");
  return sum;
}

Actor_GetLivenessReward OpenBox(Player& player, Actor_GetLivenessReward request) {
  // A reference, so that the opened flag set below stays in the player's progress.
  Boxes& boxes = request.IsWeek ? player.State<Progress>().week : player.State<Progress>().day;
  // The client counts boxes from 1. This has to come before the vectors are indexed with Index -
  // 1.
  Require(request.Index >= 1 && request.Index <= std::ssize(boxes.needs), "没有这个宝箱");
  const size_t box = request.Index - 1;
  Require(!boxes.opened[box], "宝箱已经领取");
  // Liveness is a threshold and is not used up: with 60, both the box at 30 and the one at 60 can
  // be opened.
  Require(boxes.liveness >= boxes.needs[box], "活跃度不足");
  boxes.opened[box] = true;

  // Day box 2 needs 60, so it pays 60 * 200 = 12,000 gold and 2 lock cards. The number of cards is
  // the box's own number.
  const Stacks rewards = {{kGold, boxes.needs[box] * kGoldPerLiveness},
                          {request.IsWeek ? kFrenzyCard : kLockCard, request.Index}};
  player.Grant(rewards);
  request.Gold = CountIn(rewards, kGold);
  request.ItemRewards = OtherItems(rewards);
  return request;
}

}  // namespace

void AddTasks(GameServer& server) {
  server.On<Actor_GetUserTask>(&SendTasks);
  server.On<Actor_FinishTask>(&Collect);
  server.On<Actor_OnkeyGetTaskReward>(&CollectAll);
  server.On<Actor_GetLivenessReward>(&OpenBox);

  server.When<LoggedIn>([](Player& player) {
    ++player.State<Deeds>().logins;
    player.Every(kSecondsPerMinute, [](Player& online) { ++online.State<Deeds>().minutes; });
  });
  server.When<Shot>([](Player& player) { ++player.State<Deeds>().shots; });
  server.When<Purchased>([](Player& player) { ++player.State<Deeds>().purchases; });
  server.When<Killed>([](Player& player, const Killed& kill) {
    ++player.State<Deeds>().kills;
    // A boss counts as a kill too, so one boss moves both tasks forward.
    player.State<Deeds>().bosses += kill.isBoss ? 1 : 0;
  });
}

}  // namespace Server
