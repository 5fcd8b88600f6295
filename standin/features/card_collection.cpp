// Sets of cards that are handed in for rewards.

#include "proto/game/charge.h"
#include "standin/game/game_server.h"

namespace Server {

namespace {

struct Set {
  const char* name;
  Stacks cards;
  Stacks rewards;
};

// A set's id is its position, from 1.
std::vector<Set> Sets() {
  // A new set belongs at the end, since one put in the middle would shift the ids of those after
  // it.
  return {
      {"星球图鉴",
       {{6601, 1}, {6602, 1}, {6603, 1}, {6604, 1}, {6605, 1}, {6606, 1}},
       {{kGold, 500'000}, {kRedDiamond, 5'000}, {kFrenzyCard, 5}, {kSalvoCard, 5}}},
      {"矿洞居民", {{6611, 1}, {6612, 1}, {6613, 1}}, {{kGold, 80'000}, {kStrengthPotion, 2}}},
      {"深渊霸主",
       {{6614, 1}, {6615, 1}, {6616, 1}},
       {{kGold, 300'000},
        {kRedDiamond, 3'000},
        {kBlastScroll, 3},
        {kMagicPotion, 3},
        {kOldMap, 1}}},
  };
}

Actor_GetActivityCardData SendSets(Player&) {
  Actor_GetActivityCardData data;
  for (const Set& set : Sets()) {
    // The id is worked out before the push, so the first set sees an empty list and gets 0 + 1 =
    // 1, which HandIn turns back into index 0.
    data.ActivityCardDataList.push_back(
        {.ActivityCardDataId = std::ssize(data.ActivityCardDataList) + 1,
         .Name = set.name,
         .FocusItems = Items(set.cards),
         .Rewards = Items(set.rewards)});
  }
  return data;
}

Actor_GetActivityCardReward HandIn(Player& player, Actor_GetActivityCardReward request) {
  // Kept in a local because `set` below refers into it.
  const std::vector<Set> sets = Sets();
  Require(request.ActivityCardDataId >= 1 && request.ActivityCardDataId <= std::ssize(sets),
          "活动不存在");
  const Set& set = sets[request.ActivityCardDataId - 1];
  // Spending comes first, so that if it throws for want of a card, no reward has been granted.
  player.Spend(set.cards);
  player.Grant(set.rewards);
  request.Rewards = Items(set.rewards);
  return request;
}

}  // namespace

void AddCardCollection(GameServer& server) {
  server.On<Actor_GetActivityCardData>(&SendSets);
  server.On<Actor_GetActivityCardReward>(&HandIn);
}

}  // namespace Server
