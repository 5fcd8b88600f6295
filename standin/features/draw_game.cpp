// The draw game: every hand is dealt from its own pack, and all keep the cards that the first
// holds.

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "proto/game/activities.h"
#include "proto/game/player.h"
#include "standin/features/cards.h"
#include "standin/game/game_server.h"

namespace Server {

namespace {

struct DrawGame {
  int32_t currency = kGold;
  int64_t stake = 0;
  // Empty between games.
  std::vector<CardList> hands;
  // Card values from the first hand, not places in it.
  std::set<int32_t> held;
  bool hasRedrawn = false;
};

Actor_RichGameDataGet Configuration() {
  // MultipleReward is indexed by DrawClass and counts in tenths of the stake: two pairs, at index
  // 2, has 20 and pays 2 stakes. Its order has to follow that enum.
  return {.GoldBets = {1000, 5000, 20'000},
          .RedDiamondBets = {100, 500, 2000},
          .MultipleReward = {0, 10, 20, 30, 40, 60, 90, 250, 500, 2500},
          .HandCounts = {1, 10, 50}};
}

bool IsAmong(const std::vector<int32_t>& values, int32_t value) {
  return std::ranges::find(values, value) != values.end();
}

CardList Ranked(const Cards& cards) {
  return {.Cards = cards, .Result = DrawClassOf(cards)};
}

DrawGame& RunningGame(Player& player) {
  auto& game = player.State<DrawGame>();
  Require(!game.hands.empty(), "本局游戏已经结束");
  return game;
}

DrawGame& UndrawnGame(Player& player) {
  DrawGame& game = RunningGame(player);
  Require(!game.hasRedrawn, "每局只能换一次牌");
  return game;
}

// A game that was left unsettled is forfeited.
Actor_RichGameDataGet SitDown(Player& player) {
  player.State<DrawGame>() = {};
  return Configuration();
}

Actor_RichGameStart Deal(Player& player, Actor_RichGameStart request) {
  const Actor_RichGameDataGet offer = Configuration();
  const int32_t currency = request.SelectCoinType;
  Require(currency == kGold || currency == kRedDiamond, "没有这种货币");
  // Checked against the list of the chosen currency, so a stake of 1,000 is accepted in gold but
  // refused in red diamonds.
  Require(IsAmong(currency == kGold ? offer.GoldBets : offer.RedDiamondBets, request.SelectCoinNum),
          "没有这档底注");
  Require(IsAmong(offer.HandCounts, request.SelectHandNum), "没有这种手数");
  player.Spend(currency, int64_t{request.SelectCoinNum} * request.SelectHandNum);

  // Built aside and stored at the end, so that nothing of an earlier game, such as its held cards,
  // carries over.
  DrawGame game{.currency = currency, .stake = request.SelectCoinNum};
  for (int i = 0; i < request.SelectHandNum; ++i) {
    Cards pack = ShuffledPack(player.Game().Luck());
    game.hands.push_back(Ranked(DealHand(pack)));
  }
  // Copied here because the move below takes the hands away.
  request.Cards = game.hands;
  player.State<DrawGame>() = std::move(game);
  return request;
}

Actor_RichGameLockCard Hold(Player& player, Actor_RichGameLockCard request) {
  DrawGame& game = UndrawnGame(player);
  Require(IsAmong(game.hands[0].Cards, request.LockedCard), "手里没有这张牌");
  // Each request flips the card: erase returns 0 when it was not held, and then it is added and
  // Result is true. A second request for the same card releases it.
  request.Result = game.held.erase(request.LockedCard) == 0;
  if (request.Result) {
    game.held.insert(request.LockedCard);
  }
  return request;
}

Actor_RichGameReGetCard Redraw(Player& player) {
  DrawGame& game = UndrawnGame(player);
  game.hasRedrawn = true;
  // A copy, since the loop's first pass overwrites the first hand while the later hands still need
  // its cards.
  const Cards dealt = game.hands[0].Cards;
  for (CardList& hand : game.hands) {
    Cards pack = ShuffledPack(player.Game().Luck());
    // Leaves 47 cards, so a held card cannot turn up twice in a hand and a discarded one cannot
    // return.
    std::erase_if(pack, [&](int32_t card) { return IsAmong(dealt, card); });
    Cards cards = DealHand(pack);
    for (size_t place = 0; place < kHandSize; ++place) {
      if (game.held.contains(dealt[place])) {
        cards[place] = dealt[place];
      }
    }
    hand = Ranked(cards);
  }
  return {.Cards = game.hands};
}

Actor_RichGameGetReward Pay(Player& player) {
  // Takes the game out and leaves an empty one, so a second request is refused rather than paid
  // again. A game can be settled without a redraw.
  const DrawGame game = std::exchange(RunningGame(player), {});
  const std::vector<int32_t> tenths = Configuration().MultipleReward;
  int64_t won = 0;
  for (const CardList& hand : game.hands) {
    won += game.stake * tenths[hand.Result] / 10;
  }
  player.Grant(game.currency, won);
  const bool isGold = game.currency == kGold;
  // Announced from twice the whole cost: ten hands at 1,000 need a win of 20,000.
  if (won >= 2 * game.stake * std::ssize(game.hands)) {
    player.Game().Broadcast(Actor_GlobalMessage{
        .UserId = player.profile.UserId,
        .Info = fmt::format("恭喜<color=#FFC845>{}</color>在翻翻乐中赢得{}{}！",
                            player.profile.NickName, won, isGold ? "金币" : "红钻")});
  }
  return {.Gold = isGold ? won : 0, .RedDiamond = isGold ? 0 : won};
}

}  // namespace

void AddDrawGame(GameServer& server) {
  server.On<Actor_RichGameDataGet>(&SitDown);
  server.On<Actor_RichGameStart>(&Deal);
  server.On<Actor_RichGameLockCard>(&Hold);
  server.On<Actor_RichGameReGetCard>(&Redraw);
  server.On<Actor_RichGameGetReward>(&Pay);
}

}  // namespace Server
