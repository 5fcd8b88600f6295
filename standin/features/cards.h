// A pack of 52, and what a hand of five is worth in each of the two card games.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "standin/game/chance.h"

namespace Server {

// Each is its suit (1 to 4) times 100 plus its rank (1, the ace, to 13).
using Cards = std::vector<int32_t>;

inline constexpr size_t kHandSize = 5;

Cards ShuffledPack(Chance& luck);
// Takes five cards off the pack.
Cards DealHand(Cards& pack);

// The space-war table's types. Between kNoTen and kFullTen lie the points 1 to 9.
enum TableType : int32_t { kNoTen, kFullTen = 10, kSilverTen, kGoldTen, kBomb, kFiveSmall };

int32_t TableTypeOf(const Cards& hand);

enum DrawClass : int32_t {
  kNothing,
  kJacksOrBetter,
  kTwoPairs,
  kThreeOfAKind,
  kStraight,
  kFlush,
  kFullHouse,
  kFourOfAKind,
  kStraightFlush,
  kRoyalFlush,
};

DrawClass DrawClassOf(const Cards& hand);

}  // namespace Server
