// The cornucopia's game: each knock raises the score and the risk, or bursts it.

#include <algorithm>

#include "proto/game/battle.h"
#include "standin/features/bonus_planes.h"
#include "standin/game/game_server.h"

namespace Server {

namespace {

constexpr int32_t kRiskPerKnock = 5;
constexpr int32_t kHighestRisk = 60;

void Knock(Player& player, Cornucopia& game) {
  if (player.Game().Luck().Happens(game.failRate / 100.0)) {
    game = {};
    return;
  }
  // A little better than the risk was worth.
  game.score = game.score * 105 / (100 - game.failRate);
  game.failRate = std::min(game.failRate + kRiskPerKnock, kHighestRisk);
}

void Play(Player& player, const Actor_JuBaoPenReward& request) {
  auto& game = player.State<Cornucopia>();
  // The client's clock also runs out on a game that has burst.
  if (!game.isOpen) {
    return;
  }
  if (request.IsOver) {
    game.isOpen = false;
    player.Grant(kGold, game.stake * game.score);
  } else {
    Knock(player, game);
  }
  player.Push(
      Actor_JuBaoPenReward{.IsOver = !game.isOpen, .Score = game.score, .FailRate = game.failRate});
}

}  // namespace

void AddCornucopia(GameServer& server) {
  server.On<Actor_JuBaoPenReward>(&Play);
}

}  // namespace Server
