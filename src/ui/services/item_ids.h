// The items that the client knows by number.
#pragma once

#include <cstdint>

namespace ZoHotfix::ItemIdType {

inline constexpr int Gold = 1;
inline constexpr int RedJewel = 2;
inline constexpr int LuckyMoney = 4;
inline constexpr int Liveness = 5;
inline constexpr int Pearl = 6;
inline constexpr int FrenzyCard = 101;
inline constexpr int FreezeCard = 102;
inline constexpr int BossToken = 103;
inline constexpr int LockCard = 104;
inline constexpr int AdventurePoint = 1000;
inline constexpr int BlastScroll = 2030;
inline constexpr int StrengthPotion = 2031;
inline constexpr int MagicPotion = 2032;
inline constexpr int FirstTreasureMap = 9001;
inline constexpr int LastTreasureMap = 9003;

}  // namespace ZoHotfix::ItemIdType

namespace ZoHotfix {

// A prize or a stake in gold is named "金币", and in anything else "红钻": the windows that ask
// deal in gold and red diamonds only.
inline const char* CurrencyName(int64_t itemId) {
  return itemId == ItemIdType::Gold ? "金币" : "红钻";
}

}  // namespace ZoHotfix
