// The mine market: a mine costs gold, turns out to hold ore of one colour, and ripens for a while;
// after that the player sells all their mines at once for what their ore is worth.

#include <algorithm>

#include "proto/game/activities.h"
#include "standin/game/game_server.h"

namespace Server {

namespace {

constexpr int64_t kMinePrice = 10'000;
// The client shows this tip, and has the price from nowhere else.
constexpr const char* kBought = "购买成功，花费1万金币";
// From the last purchase to the payout.
constexpr int64_t kRipeningSeconds = 30 * 60;
// What the other miners have paid in before anybody logs in.
constexpr int64_t kFirstPool = 3'860'000;

enum class Ore { Red, Yellow, Blue, Green, Stone };

struct OreKind {
  Ore ore;
  int64_t value;
  int32_t chancesInHundred;
};

// On average a mine is worth a little less than it costs.
constexpr OreKind kOres[] = {
    {Ore::Red, 50'000, 5},   {Ore::Yellow, 20'000, 15}, {Ore::Blue, 10'000, 25},
    {Ore::Green, 5'000, 30}, {Ore::Stone, 1'000, 25},
};

struct Mine {
  int32_t id;
  Ore ore;
};

struct Claims {
  std::vector<Mine> mines;
  int32_t lastId = 0;
  std::time_t payout = 0;
};

struct GoldPool {
  int64_t gold = kFirstPool;
};

Ore Dig(GameServer& server) {
  int32_t ticket = server.Luck().Between(0, 99);
  for (const OreKind& kind : kOres) {
    if (ticket < kind.chancesInHundred) {
      return kind.ore;
    }
    ticket -= kind.chancesInHundred;
  }
  return Ore::Stone;
}

int32_t CountOf(const Claims& claims, Ore ore) {
  return static_cast<int32_t>(std::ranges::count(claims.mines, ore, &Mine::ore));
}

int64_t ValueOf(Ore ore) {
  return std::ranges::find(kOres, ore, &OreKind::ore)->value;
}

std::vector<int32_t> IdsOf(const Claims& claims) {
  std::vector<int32_t> ids;
  std::ranges::transform(claims.mines, std::back_inserter(ids), &Mine::id);
  return ids;
}

// Without mines, the payout time is when a mine bought now would ripen.
std::time_t PayoutOf(const Player& player, const Claims& claims) {
  const std::time_t now = player.Game().Date();
  return claims.mines.empty() ? now + kRipeningSeconds : claims.payout;
}

// Each colour's value is what one mine of it pays; each count is how many the player holds.
Actor_ShowKuangData Describe(Player& player) {
  GameServer& server = player.Game();
  const auto& claims = player.State<Claims>();
  return {.CurrentTime = server.DateText(),
          .KuangPool = server.State<GoldPool>().gold,
          .Red = ValueOf(Ore::Red),
          .RedSum = CountOf(claims, Ore::Red),
          .Yellow = ValueOf(Ore::Yellow),
          .YellowSum = CountOf(claims, Ore::Yellow),
          .Blue = ValueOf(Ore::Blue),
          .BlueSum = CountOf(claims, Ore::Blue),
          .Green = ValueOf(Ore::Green),
          .GreenSum = CountOf(claims, Ore::Green),
          .Stone = ValueOf(Ore::Stone),
          .StoneSum = CountOf(claims, Ore::Stone),
          .UserKuangList = IdsOf(claims),
          .OpenTime = server.DateText(PayoutOf(player, claims) - server.Date())};
}

// The new payout time and the colours come with a fresh description.
Actor_BuyKuang Buy(Player& player) {
  GameServer& server = player.Game();
  player.Spend(kGold, kMinePrice);
  server.State<GoldPool>().gold += kMinePrice;
  auto& claims = player.State<Claims>();
  claims.mines.push_back({.id = ++claims.lastId, .ore = Dig(server)});
  claims.payout = server.Date() + kRipeningSeconds;
  player.Push(Describe(player));
  return {.Message = kBought, .UserKuangList = IdsOf(claims)};
}

Actor_SellKuang Sell(Player& player) {
  GameServer& server = player.Game();
  auto& claims = player.State<Claims>();
  Require(!claims.mines.empty(), "您还没有矿，请先购买");
  Require(server.Date() >= claims.payout, "还未到结算时间，请稍后再来出售");
  const auto worth = [&claims](Ore ore) { return CountOf(claims, ore) * ValueOf(ore); };
  Actor_SellKuang sale{.Red = worth(Ore::Red),
                       .RedSum = CountOf(claims, Ore::Red),
                       .Yellow = worth(Ore::Yellow),
                       .YellowSum = CountOf(claims, Ore::Yellow),
                       .Blue = worth(Ore::Blue),
                       .BlueSum = CountOf(claims, Ore::Blue),
                       .Green = worth(Ore::Green),
                       .GreenSum = CountOf(claims, Ore::Green),
                       .Stone = worth(Ore::Stone),
                       .StoneSum = CountOf(claims, Ore::Stone)};
  sale.AllSellGold = sale.Red + sale.Yellow + sale.Blue + sale.Green + sale.Stone;
  int64_t& pool = server.State<GoldPool>().gold;
  pool = std::max<int64_t>(pool - sale.AllSellGold, 0);
  player.Grant(kGold, sale.AllSellGold);
  claims.mines.clear();
  return sale;
}

}  // namespace

void AddMines(GameServer& server) {
  server.On<Actor_ShowKuangData>(&Describe);
  server.On<Actor_BuyKuang>(&Buy);
  server.On<Actor_SellKuang>(&Sell);
}

}  // namespace Server
