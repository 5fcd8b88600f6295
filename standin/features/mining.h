// A player's boards in the treasure cave. What lies under a rock is the server's secret until the
// rock breaks.
#pragma once

#include <optional>
#include <set>

#include "standin/game/player.h"

namespace Server {

// MiningGameData::State and ItemType.
enum CellStateCode : int32_t { kRock = 0, kRevealed = 10, kCleared = 20 };
enum class Buried : int32_t { Nothing, Item, Monster, Door, Key, Pickaxe };

struct CaveCell {
  // As the client knows it.
  MiningGameData shown;
  Buried content = Buried::Nothing;
  // An item and its count, or a monster and the blows after which it escapes.
  Stack stack;
  // Until the rock breaks.
  int blows = 1;
  // Until the monster dies.
  int health = 0;
};

struct CaveBoard {
  CaveCell& At(int position) { return cells.at(position - 1); }

  int32_t mapId = 0;
  int32_t layer = 0;
  bool isDoorOpen = false;
  std::vector<CaveCell> cells;
};

struct Cave {
  // Null outside the cave.
  CaveBoard* Current() { return !isInside ? nullptr : treasure ? &*treasure : &*stage; }

  // The stage is kept while the player is away, also on a treasure map.
  std::optional<CaveBoard> stage;
  std::optional<CaveBoard> treasure;
  bool isInside = false;
  int32_t deepestLayer = 0;
  int boardsDealt = 0;
  // Paid for and not entered yet.
  int32_t treasureMapId = 0;
  std::set<int32_t> itemsFound;
};

inline constexpr int32_t kFirstTreasureMapId = 101;

// A newcomer's first has what the guide needs.
CaveBoard DealBoard(Player& player, int32_t mapId, int32_t layer);

}  // namespace Server
