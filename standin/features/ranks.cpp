// The leaderboards: the player among the made-up pilots.

#include <algorithm>
#include <numeric>

#include "proto/game/player.h"
#include "standin/catalogue/pilots.h"
#include "standin/features/bosses.h"
#include "standin/game/game_server.h"

namespace Server {

namespace {

constexpr int kPilotsPerBoss = 12;

RankData Entry(const User& user, int32_t currency, int64_t amount) {
  return {.CurrencyType = currency,
          .UserID = user.UserId,
          .UserName = user.NickName,
          .Photo = user.Icon,
          .CurrencyAmount = amount};
}

void Rank(std::vector<RankData>& board, int64_t RankData::* by = &RankData::CurrencyAmount) {
  std::ranges::sort(board, std::greater(), by);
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

// A boss that has yet to come is whole, and runs at the end of its period; one that fled has run.
// The killer is the player, who alone lands the last blow.
BossData StateOf(Player& player, int boss, const WorldBossRounds::Round* round,
                 const std::vector<RankData>& board) {
  GameServer& server = player.Game();
  const int32_t period = WorldBossPeriod(boss);
  const int64_t maxHp = round ? round->maxHp : WorldBossHp(player);
  const bool hasFled = round && round->fledAt > 0;
  BossData state{.BossId = kFirstWorldBoss + boss,
                 // Below 2^31: a stake of the highest multiple's 70000 makes 18.2 million.
                 .CurrentHp = static_cast<int32_t>(round ? round->hpLeft : maxHp),
                 .MaxHp = static_cast<int32_t>(maxHp),
                 .RunTime = server.DateText(hasFled ? round->fledAt - server.Date()
                                                    : period - server.Date() % period),
                 .RefreshTime = period};
  if (round && round->isKilledByPlayer) {
    state.KillerData = *std::ranges::find(board, player.profile.UserId, &RankData::UserID);
    state.LuckyData = board[board.size() / 2];
  }
  return state;
}

// The pilots beside the player dealt what the player did not, each about 1.6 times the next, and
// are paid at the player's rate for half the hit points. The player's red diamonds are what the
// player was paid.
void AddBossBoard(Player& player, int boss, Actor_GetRank& ranks) {
  const int32_t bossId = kFirstWorldBoss + boss;
  const WorldBossRounds::Round* thisPeriod = WorldBossRounds::ThisPeriodOf(player, boss);
  const WorldBossRounds::Round round = thisPeriod ? *thisPeriod : WorldBossRounds::Round{};
  std::vector<RankData> board = {Entry(player.profile, bossId, round.ownRedDiamonds)};
  board.front().Damage = round.ownDamage;
  const int64_t othersDamage = std::max<int64_t>(0, round.maxHp - round.hpLeft - round.ownDamage);
  std::vector<int64_t> shares = {1};
  while (std::ssize(shares) < kPilotsPerBoss) {
    shares.push_back(shares.back() * 8 / 5 + 1);
  }
  const int64_t allShares = std::reduce(shares.begin(), shares.end());
  for (int number = 0; othersDamage > 0 && number < kPilotsPerBoss; ++number) {
    const int64_t damage = othersDamage * shares[number] / allShares;
    RankData entry = Entry(Pilot(player.Game(), kPilotsPerBoss - number + boss * 3), bossId,
                           damage * 2 * kHalfWayRedDiamonds / round.maxHp);
    entry.Damage = damage;
    board.push_back(entry);
  }
  Rank(board, &RankData::Damage);
  ranks.Boss.insert(ranks.Boss.end(), board.begin(), board.end());
  ranks.BossDataList.push_back(StateOf(player, boss, thisPeriod, board));
  ranks.SelfBossDamage.push_back(round.ownDamage);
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
