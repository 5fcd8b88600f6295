// The leaderboards: the player among the made-up pilots.

#include <algorithm>

#include "proto/game/player.h"
#include "standin/catalogue/pilots.h"
#include "standin/features/bosses.h"
#include "standin/game/game_server.h"

namespace Server {

namespace {

constexpr int kPilotsPerBoss = 12;
constexpr int64_t kDamagePerRedDiamond = 100;
constexpr int32_t kBossHp = 50'000'000;
constexpr int32_t kSecondsPerHour = 3600;
constexpr int64_t kDamageOfLastPilot = 2'350;

RankData Entry(const User& user, int32_t currency, int64_t amount) {
  return {.CurrencyType = currency,
          .UserID = user.UserId,
          .UserName = user.NickName,
          .Photo = user.Icon,
          .CurrencyAmount = amount};
}

void Rank(std::vector<RankData>& board) {
  std::ranges::sort(board, std::greater(), &RankData::CurrencyAmount);
  int32_t place = 0;
  for (RankData& entry : board) {
    entry.Index = ++place;
  }
}

std::vector<RankData> Board(Player& player, int32_t currency) {
  std::vector<RankData> board = {Entry(player.profile, currency, player.Count(currency))};
  for (int number = 0; number < kPilotCount; ++number) {
    const User pilot = Pilot(player.Game(), number);
    board.push_back(Entry(pilot, currency, currency == kGold ? pilot.Gold : pilot.RedDiamond));
  }
  Rank(board);
  board.pop_back();
  return board;
}

// 0 for a player who is not on the board.
int32_t PlaceOn(const std::vector<RankData>& board, const Player& player) {
  const auto entry = std::ranges::find(board, player.profile.UserId, &RankData::UserID);
  return entry == board.end() ? 0 : entry->Index;
}

// The bosses come every two, four and six hours. The first has been killed; the others are hurt,
// unless the player has killed them. The killer is whoever landed the last blow.
BossData StateOf(Player& player, int boss, const std::vector<RankData>& board) {
  GameServer& server = player.Game();
  const bool isKilledByPlayer = player.State<BossDamage>().isKilledByPlayer[boss];
  const int32_t period = 2 * (boss + 1) * kSecondsPerHour;
  BossData state{.BossId = kFirstWorldBoss + boss,
                 .CurrentHp = isKilledByPlayer ? 0 : kBossHp / 7 * 3 * boss,
                 .MaxHp = kBossHp,
                 .RunTime = server.DateText(period - server.Date() % period),
                 .RefreshTime = period};
  if (state.CurrentHp == 0) {
    state.KillerData = isKilledByPlayer
                           ? *std::ranges::find(board, player.profile.UserId, &RankData::UserID)
                           : board.front();
    state.LuckyData = board[board.size() / 2];
  }
  return state;
}

// Each pilot has done about 1.6 times the damage of the next.
void AddBossBoard(Player& player, int boss, Actor_GetRank& ranks) {
  const int32_t bossId = kFirstWorldBoss + boss;
  const int64_t ownDamage = player.State<BossDamage>().byBoss[boss];
  std::vector<RankData> board = {Entry(player.profile, bossId, ownDamage)};
  int64_t damage = kDamageOfLastPilot;
  for (int number = kPilotsPerBoss; number > 0; --number, damage = damage * 8 / 5) {
    board.push_back(Entry(Pilot(player.Game(), number + boss * 3), bossId, damage));
  }
  Rank(board);
  for (RankData& entry : board) {
    entry.Damage = entry.CurrencyAmount;
    entry.CurrencyAmount /= kDamagePerRedDiamond;
    ranks.Boss.push_back(entry);
  }
  ranks.BossDataList.push_back(StateOf(player, boss, board));
  ranks.SelfBossDamage.push_back(ownDamage);
  ranks.SelfBossIndex.push_back(PlaceOn(board, player));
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
  for (int boss = 0; boss < kWorldBossCount; ++boss) {
    AddBossBoard(player, boss, ranks);
  }
  return ranks;
}

}  // namespace

void AddRanks(GameServer& server) {
  server.On<Actor_GetRank>(&SendRanks);
}

}  // namespace Server
