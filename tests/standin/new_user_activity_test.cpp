/*
 * Plays through the new user activity in one long test: deeds raise the progress of tasks,
 * finished tasks are claimed into a balance, and the balance is cashed out. The steps build on
 * each other, so the order matters. Deeds are raised directly on the server, while claims and
 * withdrawals go through the client.
 */
#include "standin/features/new_user_activity.h"

#include "standin/features/charge.h"
#include "standin_test.h"

namespace Server {
namespace {

using NewUserActivityTest = StandinTest;

constexpr int32_t kFirstDailyPack = 1220;
constexpr int32_t kLastDailyPack = 1227;

// Gives an empty entry for an unknown identifier, so a missing task shows up as a failed
// comparison and not as a read past the end.
NewUserActivityData EntryOf(const Actor_GetNewUserActivity& activity, int64_t id) {
  const auto found = std::ranges::find(activity.NewUserActivitys, id,
                                       &NewUserActivityData::NewUserActivityConfigId);
  return found == activity.NewUserActivitys.end() ? NewUserActivityData{} : *found;
}

TEST_F(NewUserActivityTest, EachKindOfTaskCountsItsOwnDeeds) {
  const auto client = LogIn("ada");
  Player& player = server.LastPlayer();
  // More than a day may count: the progress of task 104 shows all 15,000, but its gain for the day
  // stops at 10,000.
  player.Grant(kRedDiamond, 15'000);
  server.Raise(player, Killed{.isBoss = true});
  for (int32_t pack = kFirstDailyPack; pack <= kLastDailyPack; ++pack) {
    Deliver(player, GoodById(pack), Payment::Money);
  }
  // The rest of the day's tasks: shots, kills and ten minutes online.
  for (int shot = 0; shot < 200; ++shot) {
    server.Raise(player, Shot{.cost = 100});
  }
  for (int kill = 0; kill < 50; ++kill) {
    server.Raise(player, Killed{});
  }
  // Eleven polls of a minute, one more than the ten minutes that the task needs.
  for (int minute = 0; minute <= 10; ++minute) {
    standin.Poll(60);
  }
  EXPECT_EQ(client->Ask(Actor_OnkeyGetTaskReward{}).Error, 0);

  const auto activity = client->Ask(Actor_GetNewUserActivity{});
  EXPECT_EQ(activity.Level, 2);
  EXPECT_EQ(activity.Exp, 20'000);
  for (const auto& [id, progress] : {std::pair{101, 1},
                                     {104, 15'000},
                                     {105, 15'000},
                                     {106, 1},
                                     {108, 1},
                                     {109, 1},
                                     {2, 2},
                                     {3, 2}}) {
    EXPECT_EQ(EntryOf(activity, id).CurrentValue, progress) << id;
  }
  EXPECT_EQ(EntryOf(activity, 104).DayGainRedDiamond, 10'000);

  const auto claim = [&](int64_t id) {
    return client->Ask(Actor_GetNewUserActivityReward{.NewUserActivityId = id});
  };
  EXPECT_EQ(claim(108).Message, "恭喜获得200元红包");
  EXPECT_EQ(claim(108).Message, "这个红包已经领取过了");
  EXPECT_EQ(claim(110).Message, "任务还没有完成哦");
  EXPECT_EQ(claim(999).Message, "没有这个红包任务");
  EXPECT_EQ(claim(2).Error, 0);
  EXPECT_TRUE(EntryOf(client->Ask(Actor_GetNewUserActivity{}), 108).IsGet);
  // Two of the five claims were granted, and the repeated one for 108 must not add its 200 again.
  EXPECT_EQ(player.State<NewUserActivity>().balance, 260);

  const auto cash = [&](int32_t price) {
    return client->Ask(Actor_NewUserActivityCash{.Price = price});
  };
  EXPECT_EQ(cash(1000).Message, "红包余额不足，无法提现");
  // Now 1500 would be affordable, so its refusal is due to the amount itself. Cashing 2000 leaves
  // 260.
  player.State<NewUserActivity>().balance = 2'260;
  EXPECT_EQ(cash(1500).Message, "提现金额有误");
  EXPECT_EQ(cash(2000).Error, 0);
  // Several updates may have arrived by now, and the last holds the current balance.
  EXPECT_EQ(client->Take<Actor_GetNewUserActivity>().back().RedPacket, 260);

  // Task 101 is finished and unclaimed, so only the end of the activity, eight days on, can stand
  // in its way.
  server.SetDate(kDate + 8 * 24 * 60 * 60);
  EXPECT_EQ(claim(101).Message, "活动已结束");
}

}  // namespace
}  // namespace Server
