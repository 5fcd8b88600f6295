// The seven-day sign-in. A VIP gets more gold with it.

#include "proto/game/welfare.h"
#include "standin/features/charge.h"
#include "standin/game/game_server.h"

namespace Server {

namespace {

// Shows the calendar of rewards and pays the next one on request. SignIn holds the number of days
// claimed and whether today's is among them, and Claim changes both together. The calendar lists
// the plain rewards; a VIP's extra gold appears only in the answer to a claim.
constexpr int32_t kDays = 7;
constexpr int64_t kGoldPerVipLevel = 10'000;

Stacks RewardOfDay(int32_t day) {
  if (day == kDays) {
    return {{kGold, 50'000}, {kRedDiamond, 1'000}};
  }
  // Days 3 and 6 give 300 and 600 red diamonds; the others before the last give gold, such as
  // 20,000 on day 4.
  return {day % 3 == 0 ? Stack{kRedDiamond, day * 100L} : Stack{kGold, day * 5'000L}};
}

struct SignIn {
  explicit SignIn(const Player& player) : days(player.career == Career::Veteran ? 3 : 0) {}

  int32_t days;
  bool isClaimedToday = false;
};

Actor_GetSign SendCalendar(Player& player) {
  const auto& signIn = player.State<SignIn>();
  Actor_GetSign calendar{.DayCount = signIn.days, .IsGet = signIn.isClaimedToday};
  for (int32_t day = 1; day <= kDays; ++day) {
    calendar.SignConfigs.push_back({.DayCount = day, .ItemRewards = Items(RewardOfDay(day))});
  }
  return calendar;
}

Actor_GetSignReward Claim(Player& player, Actor_GetSignReward request) {
  auto& signIn = player.State<SignIn>();
  Require(!signIn.isClaimedToday, "今天已经签到过了");
  // With 3 days claimed, only a request for day 4 passes.
  Require(request.Day == signIn.days + 1, "请领取今天的签到奖励");
  signIn.isClaimedToday = true;
  Stacks reward = RewardOfDay(++signIn.days);
  if (const int32_t level = VipLevel(player); level > 0) {
    // Added as a stack of its own, 20,000 at level 2, so on a gold day the reward holds two stacks
    // of gold.
    reward.push_back({kGold, level * kGoldPerVipLevel});
  }
  player.Grant(reward);
  request.SignRewards = Items(reward);
  return request;
}

}  // namespace

void AddSignIn(GameServer& server) {
  server.On<Actor_GetSign>(&SendCalendar);
  server.On<Actor_GetSignReward>(&Claim);
}

}  // namespace Server
