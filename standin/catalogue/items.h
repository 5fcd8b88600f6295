// Everything that a player can own or meet. An item's picture is the template Prefabs/Items/ID.
#pragma once

#include "proto/common/records.h"

namespace Server {

// The messages and their records.
using namespace ZoHotfix;  // NOLINT(google-build-using-namespace)

inline constexpr int32_t kGold = 1;
inline constexpr int32_t kRedDiamond = 2;
inline constexpr int32_t kHolySword = 3;
inline constexpr int32_t kCash = 4;
inline constexpr int32_t kLiveness = 5;
inline constexpr int32_t kPearl = 6;
inline constexpr int32_t kFrenzyCard = 101;
inline constexpr int32_t kFreezeCard = 102;
inline constexpr int32_t kSalvoCard = 103;
inline constexpr int32_t kLockCard = 104;
inline constexpr int32_t kAdventurePoints = 1000;
inline constexpr int32_t kCaveKey = 2002;
inline constexpr int32_t kPlainRawStone = 2010;
inline constexpr int32_t kBlastScroll = 2030;
inline constexpr int32_t kStrengthPotion = 2031;
inline constexpr int32_t kMagicPotion = 2032;
inline constexpr int32_t kLantern = 2401;
inline constexpr int32_t kFirecracker = 2402;
inline constexpr int32_t kMooncake = 2403;
inline constexpr int32_t kLuckyBag = 2404;
inline constexpr int32_t kJade = 3050;
inline constexpr int32_t kOldMap = 9001;

// An item's Type, which decides the button that the client shows with it.
enum ItemType : int32_t {
  kCurrencyType = 1,
  kSkillType = 2,
  kHolidayType = 3,
  kRawStoneType = 10,
  kPointsType = 11,
  kGemType = 12,
  kSaleableType = 13,
  kMaterialType = 20,
  kToolType = 21,
  kConsumableType = 22,
  kMapType = 25,
  kCardType = 66,
  kMonsterType = 99,
};

struct Stack {
  int32_t itemId = 0;
  int64_t count = 0;
};

// A reward or a price: `{{kGold, 5000}, {kFreezeCard, 2}}`.
using Stacks = std::vector<Stack>;

std::vector<ItemInfo> AllItems();
std::vector<int32_t> ItemIdsOfType(ItemType type);
// The item's configuration with a count. An unknown item has Type 0.
ItemInfo Item(int32_t itemId, int64_t count = 0);
std::vector<ItemInfo> Items(const Stacks& stacks);
// Without gold and red diamonds, for the messages that have fields of their own for those.
std::vector<ItemInfo> OtherItems(const Stacks& stacks);
int64_t CountIn(const Stacks& stacks, int32_t itemId);

}  // namespace Server
