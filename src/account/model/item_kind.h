// The values of an item's `Type` that decide what the player can do with it.
#pragma once

namespace ZoHotfix::ItemKind {

inline constexpr int RawStone = 10;
inline constexpr int Points = 11;
inline constexpr int Gem = 12;
inline constexpr int Saleable = 13;
inline constexpr int Material = 20;
inline constexpr int Tool = 21;
inline constexpr int CaveConsumable = 22;
inline constexpr int TreasureMap = 25;
inline constexpr int ActivityCard = 66;

}  // namespace ZoHotfix::ItemKind
