/*
 * Runs TableTypeOf and DrawClassOf over one table of hands each, and prints the hand with a failed
 * row so that it can be told from the others. A card is its suit in the hundreds plus a rank from
 * 1 to 13.
 */
#include <gtest/gtest.h>

#include "standin/features/cards.h"

namespace Server {
namespace {

TEST(Ranking, TheTableTypesAHandByItsTens) {
  // Pictures count ten, and three cards must add up to a multiple of ten: 103, 207 and 313 give
  // 20, and the 2 and 5 left over make 7.
  const std::pair<Cards, int> cases[] = {
      {{101, 201, 302, 404, 109}, kNoTen},     {{103, 207, 313, 402, 105}, 7},
      {{112, 213, 311, 409, 102}, 1},          {{102, 203, 305, 404, 106}, kFullTen},
      {{110, 211, 312, 413, 111}, kSilverTen}, {{113, 211, 312, 413, 111}, kGoldTen},
      {{113, 213, 313, 413, 111}, kBomb},      {{101, 201, 302, 402, 104}, kFiveSmall},
  };
  for (const auto& [hand, type] : cases) {
    EXPECT_EQ(TableTypeOf(hand), type) << testing::PrintToString(hand);
  }
}

TEST(Ranking, TheDrawGameClassesAHand) {
  // A pair of tens is nothing but a pair of aces counts, and an ace may end a straight at either
  // side but not sit inside one.
  const std::pair<Cards, DrawClass> cases[] = {
      {{110, 210, 302, 404, 109}, kNothing},       {{112, 213, 301, 402, 103}, kNothing},
      {{101, 201, 302, 404, 109}, kJacksOrBetter}, {{102, 202, 304, 404, 109}, kTwoPairs},
      {{102, 202, 302, 404, 109}, kThreeOfAKind},  {{101, 202, 303, 404, 105}, kStraight},
      {{110, 211, 312, 413, 101}, kStraight},      {{101, 103, 105, 107, 113}, kFlush},
      {{102, 202, 302, 404, 104}, kFullHouse},     {{102, 202, 302, 402, 104}, kFourOfAKind},
      {{209, 210, 211, 212, 213}, kStraightFlush}, {{301, 310, 311, 312, 313}, kRoyalFlush},
  };
  for (const auto& [hand, result] : cases) {
    EXPECT_EQ(DrawClassOf(hand), result) << testing::PrintToString(hand);
  }
}

}  // namespace
}  // namespace Server
