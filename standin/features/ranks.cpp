// The leaderboards: the player among the made-up pilots.

#include <algorithm>

#include "proto/game/player.h"
#include "standin/catalogue/pilots.h"
#include "standin/features/features.h"

namespace Server {

namespace {

RankData Entry(const User& user, int32_t currency, int64_t amount) {
  return {.CurrencyType = currency,
          .UserID = user.UserId,
          .UserName = user.NickName,
          .Photo = user.Icon,
          .CurrencyAmount = amount};
}

std::vector<RankData> Board(Player& player, int32_t currency) {
  std::vector<RankData> board = {Entry(player.profile, currency, player.Count(currency))};
  for (int number = 0; number < kPilotCount; ++number) {
    const User pilot = Pilot(player.Game(), number);
    board.push_back(Entry(pilot, currency, currency == kGold ? pilot.Gold : pilot.RedDiamond));
  }
  std::ranges::sort(board, std::greater(), &RankData::CurrencyAmount);
  board.pop_back();
  int32_t place = 0;
  for (RankData& entry : board) {
    entry.Index = ++place;
  }
  return board;
}

// 0 for a player who is not on the board.
int32_t PlaceOn(const std::vector<RankData>& board, const Player& player) {
  const auto entry = std::ranges::find(board, player.profile.UserId, &RankData::UserID);
  return entry == board.end() ? 0 : entry->Index;
}

Actor_GetRank SendRanks(Player& player) {
  Actor_GetRank ranks{.Gold = Board(player, kGold),
                      .RedDiamond = Board(player, kRedDiamond),
                      .SelfName = player.profile.NickName,
                      .SelfPhoto = player.profile.Icon,
                      .SelfGoldAmount = player.Count(kGold),
                      .SelfRedDiamondAmount = player.Count(kRedDiamond)};
  ranks.SelfGoldIndex = PlaceOn(ranks.Gold, player);
  ranks.SelfRedDiamondIndex = PlaceOn(ranks.RedDiamond, player);
  return ranks;
}

}  // namespace

void AddRanks(GameServer& server) {
  server.On<Actor_GetRank>(&SendRanks);
}

}  // namespace Server
