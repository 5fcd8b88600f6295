// The new player's red packets: a week of levels, reached by firing gold, and tasks that pay red
// packets into the activity's balance.

#include "standin/features/new_user_activity.h"

#include <algorithm>
#include <ranges>

#include "proto/game/activities.h"
#include "standin/features/charge.h"
#include "standin/game/game_server.h"

namespace Server {

namespace {

// Keeps a new player's progress and pays red packets into a balance of its own, from which CashOut
// takes fixed sums. Events from other features feed the counters: shots give exp, while logins,
// boss kills, cleared packs and finished daily tasks are counted as they happen. EntriesOf turns
// levels and tasks into one list of entries, which SendActivity shows and Claim checks against, so
// the client sees the same figures that decide a claim. Diamonds are measured from the balance,
// which is why CountRedDiamonds runs before that list is made.
constexpr int64_t kWeekSeconds = int64_t{7} * 24 * 60 * 60;
constexpr int64_t kDaySeconds = int64_t{24} * 60 * 60;
// Must rise, as LevelOf searches it by halves. The zero in front puts everybody on level 1 at
// least.
constexpr int64_t kExpOfLevels[] = {0, 20'000, 100'000, 500'000, 2'000'000};
// Multiplied by the level: level 1 pays 30, level 5 pays 150.
constexpr int32_t kRedPacketPerLevel = 30;
constexpr int32_t kCashSteps[] = {1000, 2000, 3000, 5000};
// The daily discount packs, all of which clear the day's must-buy.
constexpr int32_t kFirstDailyPack = 1220;
constexpr int32_t kLastDailyPack = 1227;

using Field = int32_t NewUserActivityData::*;

// The field does two jobs: ProgressOf picks the counter by it, and EntriesOf writes the target
// into that member of the entry.
struct Task {
  int64_t id;
  Field field;
  int32_t target;
  int32_t redPacket;
};

// The level entries take the ids 1 to 5.
constexpr Task kTasks[] = {
    {101, &NewUserActivityData::LoginDay, 1, 10},
    {102, &NewUserActivityData::LoginDay, 3, 80},
    {103, &NewUserActivityData::LoginDay, 7, 200},
    {104, &NewUserActivityData::DayGainRedDiamond, 10'000, 20},
    {105, &NewUserActivityData::TotalGainRedDiamond, 100'000, 100},
    {106, &NewUserActivityData::KillBossCount, 1, 30},
    {107, &NewUserActivityData::KillBossCount, 10, 150},
    {108, &NewUserActivityData::ClearDayGiftCount, 1, 200},
    {109, &NewUserActivityData::TotalTaskFinishCount, 1, 50},
    {110, &NewUserActivityData::TotalTaskFinishCount, 3, 150},
};

NewUserActivity& ActivityOf(Player& player) {
  return player.State<NewUserActivity>();
}

// What came in since the last look; spending is no loss of what was gained.
void CountRedDiamonds(Player& player) {
  // If 500 were seen and there are now 800, 300 were gained. After a fall to 200 nothing is added,
  // and a later rise to 250 counts 50. Only the difference between two looks is known, so spending
  // in between hides some of the gain.
  NewUserActivity& activity = ActivityOf(player);
  const int64_t now = player.Count(kRedDiamond);
  activity.redDiamondsGained += std::max<int64_t>(now - activity.redDiamondsSeen, 0);
  activity.redDiamondsSeen = now;
}

// The number of thresholds reached: 19,999 exp is level 1, 20,000 is level 2, and anything from
// 2,000,000 is level 5.
int32_t LevelOf(const NewUserActivity& activity) {
  return static_cast<int32_t>(std::ranges::upper_bound(kExpOfLevels, activity.exp) -
                              std::begin(kExpOfLevels));
}

// A run of the server counts as one day, so the day's gains are all of them.
int32_t ProgressOf(const NewUserActivity& activity, Field field) {
  const auto redDiamonds =
      static_cast<int32_t>(std::min<int64_t>(activity.redDiamondsGained, INT32_MAX));
  if (field == &NewUserActivityData::LoginDay) {
    return static_cast<int32_t>(activity.loginDays.size());
  }
  if (field == &NewUserActivityData::KillBossCount) {
    return activity.bossKills;
  }
  if (field == &NewUserActivityData::ClearDayGiftCount) {
    return activity.clearedDailyPacks;
  }
  if (field == &NewUserActivityData::TotalTaskFinishCount) {
    return activity.finishedTaskDays;
  }
  // Both diamond fields end here, and so would a field that has no branch above.
  return redDiamonds;
}

std::vector<NewUserActivityData> EntriesOf(const NewUserActivity& activity) {
  std::vector<NewUserActivityData> entries;
  const int32_t level = LevelOf(activity);
  // A level's number is also its entry's id, and the player's level is its progress, so the first
  // packet can be claimed without any exp.
  for (int32_t entryLevel = 1; const int64_t exp : kExpOfLevels) {
    entries.push_back({.Level = entryLevel,
                       .Exp = exp,
                       .RedPacket = entryLevel * kRedPacketPerLevel,
                       .IsGet = activity.claimedIds.contains(entryLevel),
                       .CurrentValue = level,
                       .NewUserActivityConfigId = entryLevel});
    ++entryLevel;
  }
  for (const Task& task : kTasks) {
    NewUserActivityData entry{.RedPacket = task.redPacket,
                              .IsGet = activity.claimedIds.contains(task.id),
                              .CurrentValue = ProgressOf(activity, task.field),
                              .NewUserActivityConfigId = task.id};
    // Writes the target into the member that belongs to the task; for 103 that is LoginDay = 7.
    entry.*task.field = task.target;
    entries.push_back(entry);
  }
  return entries;
}

// EntriesOf gives an entry just one of these values, its target, so the largest is the one to
// reach. A new kind of task has to be added here too, or its target would be missed.
int32_t TargetOf(const NewUserActivityData& entry) {
  return std::max({entry.Level, entry.LoginDay, entry.DayGainRedDiamond, entry.TotalGainRedDiamond,
                   entry.KillBossCount, entry.ClearDayGiftCount, entry.TotalTaskFinishCount});
}

bool IsOver(Player& player) {
  // Compares texts, which works only as long as DateText writes dates that sort in order of time.
  return player.Game().DateText() >= ActivityOf(player).end;
}

void GainExp(Player& player, const Shot& shot) {
  NewUserActivity& activity = ActivityOf(player);
  const int32_t level = LevelOf(activity);
  activity.exp += shot.cost;
  // One shot that passes several levels still gives one notice. From 19,950 exp, a shot of 100
  // reaches level 2.
  if (LevelOf(activity) > level) {
    player.Push(Actor_NewUserActivityRewardNotify{.HasRedPacket = true});
  }
}

Actor_GetNewUserActivity SendActivity(Player& player) {
  CountRedDiamonds(player);
  const NewUserActivity& activity = ActivityOf(player);
  return {.NewUserActivitys = EntriesOf(activity),
          .Level = LevelOf(activity),
          .Exp = activity.exp,
          .RedPacket = activity.balance,
          .ExpiredTime = activity.end};
}

Actor_GetNewUserActivityReward Claim(Player& player, Actor_GetNewUserActivityReward request) {
  // Comes first so that diamonds gained since the last look count for this claim.
  CountRedDiamonds(player);
  Require(!IsOver(player), "活动已结束");
  NewUserActivity& activity = ActivityOf(player);
  const std::vector<NewUserActivityData> entries = EntriesOf(activity);
  const auto entry = std::ranges::find(entries, request.NewUserActivityId,
                                       &NewUserActivityData::NewUserActivityConfigId);
  Require(entry != entries.end(), "没有这个红包任务");
  Require(!entry->IsGet, "这个红包已经领取过了");
  Require(entry->CurrentValue >= TargetOf(*entry), "任务还没有完成哦");
  // The id is what later makes IsGet true, so each entry pays once. The money goes into the
  // activity's balance and not to the player's gold.
  activity.claimedIds.insert(entry->NewUserActivityConfigId);
  activity.balance += entry->RedPacket;
  request.RedPacket = entry->RedPacket;
  request.Message = "恭喜获得" + std::to_string(entry->RedPacket) + "元红包";
  return request;
}

Actor_NewUserActivityCash CashOut(Player& player, Actor_NewUserActivityCash request) {
  // Only the listed sums pass, which also keeps out zero and negative prices that would leave the
  // balance as it is or raise it.
  Require(std::ranges::count(kCashSteps, request.Price) > 0, "提现金额有误");
  NewUserActivity& activity = ActivityOf(player);
  Require(activity.balance >= request.Price, "红包余额不足，无法提现");
  activity.balance -= request.Price;
  // Sent ahead of the answer, and after the deduction so that it shows the new balance. Cashing
  // out does not ask IsOver, so it still works when the week has passed.
  player.Push(SendActivity(player));
  request.Message = "提现" + std::to_string(request.Price) + "元申请成功，请等待审核";
  return request;
}

void CountDailyPacks(Player& player, const Purchased& purchase) {
  const int32_t id = purchase.good.id;
  const Purchases& bought = player.State<Purchases>();
  // The end of iota is not included, hence the + 1: packs 1220 to 1227, eight in all. The pack
  // just bought must already be among the Purchases when this event is raised.
  const bool isCleared = std::ranges::all_of(std::views::iota(kFirstDailyPack, kLastDailyPack + 1),
                                             [&](int32_t pack) { return bought.Has(pack); });
  // The id is tested too, as otherwise any other purchase made after the eighth pack would count
  // as clearing them again.
  if (id >= kFirstDailyPack && id <= kLastDailyPack && isCleared) {
    ++ActivityOf(player).clearedDailyPacks;
  }
}

}  // namespace

// The week runs from the moment this state is made. Diamonds held by then are taken as seen, so
// they do not count as gained.
NewUserActivity::NewUserActivity(const Player& player)
    : end(player.Game().DateText(kWeekSeconds)), redDiamondsSeen(player.Count(kRedDiamond)) {}

void AddNewUserActivity(GameServer& server) {
  server.On<Actor_GetNewUserActivity>(&SendActivity);
  server.On<Actor_GetNewUserActivityReward>(&Claim);
  server.On<Actor_NewUserActivityCash>(&CashOut);
  server.When<Shot>(&GainExp);
  server.When<LoggedIn>([](Player& player) {
    // Whole days as numbers: several logins on one day add the same number and count once. The
    // days need not follow each other.
    ActivityOf(player).loginDays.insert(player.Game().Date() / kDaySeconds);
  });
  server.When<Killed>([](Player& player, const Killed& kill) {
    ActivityOf(player).bossKills += kill.isBoss ? 1 : 0;
    // Looks at the balance after every kill, boss or not, so that loot is counted before the
    // player spends it.
    CountRedDiamonds(player);
  });
  server.When<Purchased>(&CountDailyPacks);
  server.When<DailyTasksCollected>([](Player& player) { ++ActivityOf(player).finishedTaskDays; });
}

}  // namespace Server
