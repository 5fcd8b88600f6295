/*
 * Shuffles and deals packs of plain integer cards and rates a hand of five in two separate ways.
 * Both ratings start from RanksOf, whose sorted ranks let them compare fixed places. TableTypeOf
 * tries the special types first and then looks for three cards that make whole tens, while
 * DrawClassOf tells hands apart by their equal pairs and leaves straights and flushes to
 * ClassOfUnpaired.
 */
#include "standin/features/cards.h"

#include <algorithm>
#include <numeric>

namespace Server {

namespace {

constexpr int kSuitCount = 4;
constexpr int kPerSuit = 100;
constexpr int kAce = 1;
constexpr int kTen = 10;
constexpr int kJack = 11;
constexpr int kKing = 13;

// The lowest first.
std::vector<int> RanksOf(const Cards& hand) {
  std::vector<int> ranks;
  for (const int32_t card : hand) {
    ranks.push_back(card % kPerSuit);
  }
  std::ranges::sort(ranks);
  return ranks;
}

// It tells the kinds apart: a pair has 1, two pairs 2, three of a kind 3, a full house 4 and four
// of a kind 6.
int EqualPairsIn(const std::vector<int>& ranks) {
  int pairs = 0;
  for (auto rank = ranks.begin(); rank != ranks.end(); ++rank) {
    // Counts only the earlier equals, so three alike add 0 + 1 + 2 = 3 and a full house 3 + 1 = 4.
    pairs += static_cast<int>(std::count(ranks.begin(), rank, *rank));
  }
  return pairs;
}

DrawClass ClassOfUnpaired(const Cards& hand, const std::vector<int>& ranks) {
  // With five different ranks in order, an ace followed by a ten can only be 1, 10, 11, 12, 13. A
  // low ace passes the span test instead, as 5 - 1 = 4.
  const bool isAceHigh = ranks[0] == kAce && ranks[1] == kTen;
  const bool isStraight = isAceHigh || ranks.back() - ranks.front() == kHandSize - 1;
  const bool isFlush = std::ranges::all_of(
      hand, [&](int32_t card) { return card / kPerSuit == hand[0] / kPerSuit; });
  if (isStraight && isFlush) {
    return isAceHigh ? kRoyalFlush : kStraightFlush;
  }
  if (isFlush) {
    return kFlush;
  }
  return isStraight ? kStraight : kNothing;
}

}  // namespace

Cards ShuffledPack(Chance& luck) {
  Cards pack;
  for (int suit = 1; suit <= kSuitCount; ++suit) {
    for (int rank = kAce; rank <= kKing; ++rank) {
      pack.push_back(suit * kPerSuit + rank);
    }
  }
  luck.Shuffle(pack);
  return pack;
}

Cards DealHand(Cards& pack) {
  // The pack must hold at least five cards, or the range would start before its beginning.
  Cards hand(pack.end() - kHandSize, pack.end());
  pack.resize(pack.size() - kHandSize);
  return hand;
}

int32_t TableTypeOf(const Cards& hand) {
  std::vector<int> points = RanksOf(hand);
  if (points.back() < 5 && std::reduce(points.begin(), points.end()) <= kTen) {
    return kFiveSmall;
  }
  if (points[0] == points[3] || points[1] == points[4]) {
    return kBomb;
  }
  if (points.front() >= kTen) {
    return points.front() >= kJack ? kGoldTen : kSilverTen;
  }
  std::ranges::replace_if(points, [](int rank) { return rank > kTen; }, kTen);
  // Three cards make whole tens exactly when the other two end in the same digit as all five.
  const int digit = std::reduce(points.begin(), points.end()) % kTen;
  // For 2, 3, 5, 7 and a king the sum is 27. 2 + 5 also ends in 7, so the rest, 3 + 7 + 10 = 20,
  // is whole and the hand scores 7.
  for (size_t first = 0; first < kHandSize; ++first) {
    for (size_t second = 0; second < first; ++second) {
      if ((points[first] + points[second]) % kTen == digit) {
        return digit == 0 ? kFullTen : digit;
      }
    }
  }
  return kNoTen;
}

DrawClass DrawClassOf(const Cards& hand) {
  const std::vector<int> ranks = RanksOf(hand);
  switch (EqualPairsIn(ranks)) {
    case 0:
      return ClassOfUnpaired(hand, ranks);
    case 1: {
      const int paired = *std::ranges::adjacent_find(ranks);
      return paired == kAce || paired >= kJack ? kJacksOrBetter : kNothing;
    }
    case 2:
      return kTwoPairs;
    case 3:
      return kThreeOfAKind;
    case 4:
      return kFullHouse;
    default:
      return kFourOfAKind;
  }
}

}  // namespace Server
