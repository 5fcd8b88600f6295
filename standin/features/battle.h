// A player's battle: the targets that have been dealt, and the hits on them. Waves, bosses, bonus
// planes and the partner are features of their own that build on it.
#pragma once

#include <map>

#include "proto/game/battle.h"
#include "standin/game/player.h"

namespace Server {

struct BattleBegan {
  int32_t seats = 1;
};

// Judges a hit that has been paid for, by filling in the verdict. Returns whether the target is
// gone.
using Judge = bool (*)(Player&, Actor_AttackMonster& verdict);

// An ordinary plane: one hit in `Level` brings it down, for `Level` times the stake. Fair odds.
bool JudgePlane(Player& player, Actor_AttackMonster& verdict);

struct Flight {
  int32_t planeId = 1;
  // Below "Templates/Plane/".
  std::string model;
  // A plane's prize, in stakes.
  int32_t level = 1;
  // Of content/routes/Config/bezierpoints.xml. With 0 it stands at the centre.
  int32_t route = 0;
  double speed = 100;
  // Seconds from now.
  double delay = 0;
  Judge judge = &JudgePlane;
};

struct Target {
  Flight flight;
  // By the server's time.
  double entersAt = 0;
};

struct Battle {
  bool isOn = false;
  // No new planes are dealt before this time. A test that wants an empty sky sets it far ahead.
  double quietUntil = 0;
  // By object id.
  std::map<std::string, Target> targets;
  int64_t targetsDealt = 0;
  std::vector<Timer> timers;
};

// Announces them as one group, and returns their object ids.
std::vector<std::string> Deal(Player& player, const std::vector<Flight>& flights);
bool IsQuiet(Player& player);
void EndBattle(Player& player);

// These end with the battle.
void AfterInBattle(Player& player, double seconds, Player::Action action);
void EveryInBattle(Player& player, double seconds, Player::Action action);

// What a hit costs.
int64_t Stake(Player& player);
// Credits a kill and writes it into its verdict.
void PayKill(Player& player, Actor_AttackMonster& verdict, int64_t gold);

}  // namespace Server
