// A made-up pilot takes the second seat of a two-player room: weaves, fires, rests, uses a skill
// now and then, and brings down some of the small planes.

#include <algorithm>
#include <cmath>

#include "standin/catalogue/pilots.h"
#include "standin/features/battle.h"
#include "standin/game/game_server.h"

namespace Server {

namespace {

constexpr double kSecondsToJoin = 1;
constexpr double kSecondsBetweenMoves = 1.0 / 60;
constexpr double kSecondsBetweenKills = 2.2;
constexpr int32_t kSkins[] = {0, 0, 1001, 1002, 1003};

// Only these are surely on the screen.
constexpr double kYoungestPrey = 2;
constexpr double kOldestPrey = 5;
constexpr int32_t kHighestPreyLevel = 10;

enum UserState : int32_t { kJoined = 0, kFiring = 2, kNotFiring = 3 };

// One beat of its routine, which it repeats.
struct Beat {
  UserState state;
  // Started on this beat and ended on the next, unless it is 0.
  int32_t skillId;
};

constexpr int32_t kBeatSeconds = 4;
constexpr Beat kRoutine[] = {
    {kFiring, 0},    {kFiring, 0}, {kFiring, 0}, {kFiring, kSalvoCard},  {kFiring, 0},
    {kNotFiring, 0}, {kFiring, 0}, {kFiring, 0}, {kFiring, kFrenzyCard}, {kFiring, 0},
};

struct Partner {
  const Beat& CurrentBeat() const { return kRoutine[beats % std::size(kRoutine)]; }

  int64_t userId = 0;
  double joinedAt = 0;
  size_t beats = 0;
};

void Move(Player& player) {
  const auto& partner = player.State<Partner>();
  const double time = player.Game().Time() - partner.joinedAt;
  // From where the client puts a new plane, it drops behind the player's.
  player.Push(Actor_AyncLocation{
      .UserId = partner.userId,
      .LocationX = static_cast<float>(2.1 * std::sin(time * 0.55) + 0.5 * std::sin(time * 1.3)),
      .LocationY = static_cast<float>(-3.5 + std::exp(-time) + 0.3 * std::sin(time * 0.8))});
}

void PushSkill(Player& player, bool starts) {
  const auto& partner = player.State<Partner>();
  if (const int32_t skillId = partner.CurrentBeat().skillId) {
    player.Push(Actor_AyncSkill{.UserId = partner.userId,
                                .SkillId = skillId,
                                .SkillState = starts ? 0 : 1,
                                .Dealy = starts ? kBeatSeconds : 0});
  }
}

void BeginBeat(Player& player) {
  const auto& partner = player.State<Partner>();
  player.Push(
      Actor_AyncUserInfo{.UserId = partner.userId, .UserState = partner.CurrentBeat().state});
  PushSkill(player, true);
}

void NextBeat(Player& player) {
  PushSkill(player, false);
  ++player.State<Partner>().beats;
  BeginBeat(player);
}

void Kill(Player& player) {
  const auto& partner = player.State<Partner>();
  auto& targets = player.State<Battle>().targets;
  const auto prey = std::ranges::find_if(targets, [now = player.Game().Time()](const auto& entry) {
    const double age = now - entry.second.entersAt;
    return entry.second.flight.level <= kHighestPreyLevel && age >= kYoungestPrey &&
           age <= kOldestPrey;
  });
  if (prey == targets.end() || partner.CurrentBeat().state != kFiring || IsQuiet(player)) {
    return;
  }
  const Flight& flight = prey->second.flight;
  player.Push(Actor_AttackMonster{.MonsterId = flight.planeId,
                                  .IsOneKill = true,
                                  .Gold = Stake(player) * flight.level,
                                  .PlaneObjectId = prey->first,
                                  .Level = flight.level,
                                  .UserId = partner.userId});
  targets.erase(prey);
}

void Join(Player& player) {
  Chance& luck = player.Game().Luck();
  const int64_t userId = Pilot(player.Game(), luck.Between(0, kPilotCount - 1)).UserId;
  player.State<Partner>() = {.userId = userId, .joinedAt = player.Game().Time()};
  player.Push(
      Actor_AyncUserInfo{.UserId = userId, .UserState = kJoined, .SkinId = luck.Pick(kSkins)});
  BeginBeat(player);
  EveryInBattle(player, kSecondsBetweenMoves, &Move);
  EveryInBattle(player, kBeatSeconds, &NextBeat);
  EveryInBattle(player, kSecondsBetweenKills, &Kill);
}

void Begin(Player& player, const BattleBegan& room) {
  if (room.seats > 1) {
    AfterInBattle(player, kSecondsToJoin, &Join);
  }
}

}  // namespace

void AddPartner(GameServer& server) {
  server.When<BattleBegan>(&Begin);
  // A real server would relay these to the second seat. The partner does not need them.
  server.On<Actor_AyncLocation>([](Player&) {});
  server.On<Actor_AyncUserInfo>([](Player&) {});
}

}  // namespace Server
