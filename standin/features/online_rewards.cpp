// Rewards for the time spent online today.

#include "proto/game/welfare.h"
#include "standin/features/features.h"

namespace Server {

namespace {

constexpr int32_t kTimedReward = 1;

struct Reward {
  int32_t minutes;
  Stack gives;
};

constexpr Reward kRewards[] = {
    {1, {kGold, 2'000}},    {5, {kFreezeCard, 1}}, {15, {kGold, 10'000}},
    {30, {kFrenzyCard, 1}}, {60, {kGold, 30'000}},
};

struct OnlineTime {
  int32_t seconds = 0;
};

void CountSecond(Player& player) {
  ++player.State<OnlineTime>().seconds;
}

Actor_OnlineRewardData SendRewards(Player& player) {
  Actor_OnlineRewardData list{.TodayOnlineTime = player.State<OnlineTime>().seconds};
  int32_t index = 0;
  for (const Reward& reward : kRewards) {
    list.RewardDatas.push_back({.Type = kTimedReward,
                                .Time = reward.minutes * 60,
                                .Index = ++index,
                                .Rewards = Items({reward.gives})});
  }
  return list;
}

}  // namespace

void AddOnlineRewards(GameServer& server) {
  server.On<Actor_OnlineRewardData>(&SendRewards);
  server.When<LoggedIn>([](Player& player) { player.Every(1, &CountSecond); });
}

}  // namespace Server
