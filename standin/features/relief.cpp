// Gold for a player who has run out in a battle, a few times a day.

#include "proto/game/welfare.h"
#include "standin/features/battle.h"
#include "standin/features/weapons.h"
#include "standin/game/game_server.h"

namespace Server {

namespace {

constexpr int64_t kReliefGold = 10'000;
constexpr int32_t kGrantsPerDay = 3;
constexpr double kSecondsBetweenLooks = 1;
// The client makes its own offers first.
constexpr int kLooksBeforeGrant = 5;

struct Relief {
  int32_t grants = 0;
  int looksWhileBroke = 0;
};

void LookAtPurse(Player& player) {
  auto& relief = player.State<Relief>();
  const bool isBroke = player.Count(kGold) < kMultiples[0].level;
  relief.looksWhileBroke = isBroke ? relief.looksWhileBroke + 1 : 0;
  if (relief.looksWhileBroke >= kLooksBeforeGrant && relief.grants < kGrantsPerDay) {
    player.Grant(kGold, kReliefGold);
    player.Push(Actor_ReliefRewardInfo{
        .Gold = kReliefGold, .TodayGetCount = ++relief.grants, .TodayMaxCount = kGrantsPerDay});
  }
}

}  // namespace

void AddRelief(GameServer& server) {
  server.When<BattleBegan>(
      [](Player& player) { EveryInBattle(player, kSecondsBetweenLooks, &LookAtPurse); });
}

}  // namespace Server
