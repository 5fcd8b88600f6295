// Rewards for the time spent online today, and for the days on which all of it was spent.

#include <algorithm>
#include <set>
#include "proto/game/welfare.h"
#include "standin/game/game_server.h"

namespace Server {

namespace {

// Counts the seconds a player is online and pays a reward once the time it needs is reached.
// Logging in starts a one-second timer that raises the seconds in the player's OnlineTime, the
// state that both the list and the claim read. A claim names its reward by type and index, and
// nothing is granted until the reward is found, its time is reached and it proves unclaimed.
constexpr int32_t kTimed = 1;
constexpr int32_t kCumulative = 2;

struct Reward {
  int32_t type;
  int32_t index;
  // Seconds today, or full days.
  int32_t needs;
  Stack gives;
};

constexpr Reward kRewards[] = {
    {kTimed, 1, 60, {kGold, 2'000}},        {kTimed, 2, 5 * 60, {kFreezeCard, 1}},
    {kTimed, 3, 15 * 60, {kGold, 10'000}},  {kTimed, 4, 30 * 60, {kFrenzyCard, 1}},
    {kTimed, 5, 60 * 60, {kGold, 30'000}},  {kTimed, 6, 90 * 60, {kRedDiamond, 500}},
    {kCumulative, 1, 2, {kGold, 50'000}},   {kCumulative, 2, 5, {kGold, 120'000}},
    {kCumulative, 3, 10, {kGold, 300'000}}, {kCumulative, 4, 20, {kGold, 800'000}},
};

struct OnlineTime {
  // A veteran's 3 full days are enough for the first cumulative reward, which needs 2, and short
  // of the second, which needs 5.
  explicit OnlineTime(const Player& player) : fullDays(player.career == Career::Veteran ? 3 : 0) {}

  int32_t seconds = 0;
  int32_t fullDays;
  // Holds addresses of entries in kRewards. That table is constant and static, so an address
  // stands for one reward as long as the program runs.
  std::set<const Reward*> claimed;
};

void CountSecond(Player& player) {
  ++player.State<OnlineTime>().seconds;
}

Actor_OnlineRewardData SendRewards(Player& player) {
  const auto& time = player.State<OnlineTime>();
  Actor_OnlineRewardData list{.TodayOnlineTime = time.seconds,
                              .FullDayOnlineTimeCount = time.fullDays};
  for (const Reward& reward : kRewards) {
    list.RewardDatas.push_back({.Type = reward.type,
                                .Time = reward.needs,
                                .Index = reward.index,
                                .Rewards = Items({reward.gives}),
                                .IsGet = time.claimed.contains(&reward)});
  }
  return list;
}

Actor_GetOnlineReward Claim(Player& player, Actor_GetOnlineReward request) {
  auto& time = player.State<OnlineTime>();
  const Reward* reward = std::ranges::find_if(kRewards, [&](const Reward& one) {
    return one.type == request.Type && one.index == request.Index;
  });
  Require(reward != std::end(kRewards), "奖励不存在");
  // The type picks the counter: the second timed reward needs 5 * 60 = 300, so it is refused at
  // 299 seconds, whatever the number of full days.
  Require((reward->type == kTimed ? time.seconds : time.fullDays) >= reward->needs, "在线时长不足");
  // The insert both tests and records the claim, so it comes after the other checks. Placed
  // earlier, it would mark a reward as claimed for a player who has yet to reach its time.
  Require(time.claimed.insert(reward).second, "奖励已经领取过了");
  player.Grant({reward->gives});
  request.Rewards = Items({reward->gives});
  return request;
}

}  // namespace

void AddOnlineRewards(GameServer& server) {
  server.On<Actor_OnlineRewardData>(&SendRewards);
  server.On<Actor_GetOnlineReward>(&Claim);
  server.When<LoggedIn>([](Player& player) { player.Every(1, &CountSecond); });
}

}  // namespace Server
