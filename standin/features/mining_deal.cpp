// Dealing a layer of the treasure cave.

#include <fmt/format.h>

#include <algorithm>

#include "standin/features/features.h"
#include "standin/features/mining.h"

namespace Server {

namespace {

// Fills the 30 cells of a board by recipe, shuffles them and numbers them for the client.
// DrawContents makes the cells with their contents and hardness; DealBoard then mixes them, plants
// the guide's rocks if this is a newcomer's first board, and gives out ids and positions. That
// order matters, since planting replaces whole cells and would wipe ids given earlier.
constexpr int kCellCount = 30;
constexpr int kMonstersPerStage = 4;
constexpr double kChanceOfHardRock = 0.1;
constexpr double kChanceOfKill = 0.75;

struct Recipe {
  int energy;
  int diamonds;
  int finds;
  int monsters;
  int pickaxes;
};

// With the door and the key this makes 23 cells, which leaves 7 empty ones for the guide's rocks
// to use. The treasure recipe fills all 30. A recipe adding up to more than 28 would lose its last
// cells.
constexpr Recipe kStageRecipe{
    .energy = 10, .diamonds = 4, .finds = 4, .monsters = 2, .pickaxes = 1};
constexpr Recipe kTreasureRecipe{
    .energy = 12, .diamonds = 8, .finds = 8, .monsters = 0, .pickaxes = 0};

// The commoner come more than once.
constexpr int32_t kFinds[] = {
    kPlainRawStone, kPlainRawStone, kPlainRawStone, 2011,         2012,
    2101,           2101,           2102,           2103,         2104,
    2201,           2202,           2301,           kBlastScroll, kStrengthPotion,
    kMagicPotion,   kOldMap};

struct GuidedRock {
  int position;
  Stack stack;
};

constexpr GuidedRock kGuidedRocks[] = {
    {8, {kGold, 20}}, {9, {kRedDiamond, 200}}, {14, {kPlainRawStone, 1}}};
constexpr int kBlowsOfGuidedRock = 3;

int32_t DrawFind(Chance& luck) {
  constexpr double kChanceOfCard = 0.2;
  const std::vector<int32_t> cards = ItemIdsOfType(kCardType);
  // One find in five is a card. The rest come evenly from 17 entries, so a plain raw stone, listed
  // three times, makes up about 14 in 100 finds.
  return luck.Happens(kChanceOfCard) ? luck.Pick(cards) : luck.Pick(kFinds);
}

CaveCell DrawMonster(Chance& luck, int32_t stage) {
  const std::vector<int32_t> monsters = ItemIdsOfType(kMonsterType);
  const int patience = luck.Between(10, 20);
  // Each stage picks from four neighbouring monsters in the list: stage 1 from the first four,
  // stage 5 from the fifth to the eighth, so the list needs at least eight. Health below the
  // patience can be beaten in time; one above it means that the monster will escape.
  return {.content = Buried::Monster,
          .stack = {monsters.at(stage - 1 + luck.Between(0, kMonstersPerStage - 1)), patience},
          .health = luck.Happens(kChanceOfKill) ? luck.Between(4, patience - 1) : patience + 1};
}

// Energy is counted in blows, so that it grows with the pickaxe that digs it out.
std::vector<CaveCell> DrawContents(Chance& luck, int32_t mapId) {
  const bool isTreasure = mapId >= kFirstTreasureMapId;
  const Recipe& recipe = isTreasure ? kTreasureRecipe : kStageRecipe;
  // A stage counts once, map 101 twice and map 103 four times, so a gold cell on map 101 holds 8
  // to 32 blows' worth.
  const int richness = isTreasure ? mapId - kFirstTreasureMapId + 2 : 1;
  std::vector<CaveCell> cells = {{.content = Buried::Door},
                                 {.content = Buried::Key, .stack = {kCaveKey, 1}}};
  const auto bury = [&](int count, const auto& draw) {
    std::generate_n(std::back_inserter(cells), count, draw);
  };
  const auto item = [](int32_t itemId, int64_t count) {
    return CaveCell{.content = Buried::Item, .stack = {itemId, count}};
  };
  bury(recipe.energy, [&] { return item(kGold, int64_t{richness} * luck.Between(4, 16)); });
  bury(recipe.diamonds,
       [&] { return item(kRedDiamond, int64_t{richness} * luck.Between(10, 60)); });
  bury(recipe.finds, [&] { return item(DrawFind(luck), 1); });
  bury(recipe.monsters, [&] { return DrawMonster(luck, mapId); });
  bury(recipe.pickaxes, [] { return CaveCell{.content = Buried::Pickaxe}; });
  // The cells that the recipe leaves over become empty rocks.
  cells.resize(kCellCount);
  for (CaveCell& cell : cells) {
    cell.blows = luck.Happens(kChanceOfHardRock) ? luck.Between(9, 18) : luck.Between(2, 5);
  }
  return cells;
}

// The guide goes on only when a rock breaks that already names its item.
void PlantGuidedRocks(std::vector<CaveCell>& cells) {
  for (const GuidedRock& rock : kGuidedRocks) {
    CaveCell& cell = cells[rock.position - 1];
    // The cell's former content moves to an empty rock before it is overwritten; otherwise a door
    // or key in this place would be lost.
    std::swap(cell, *std::ranges::find(cells, Buried::Nothing, &CaveCell::content));
    cell = {.shown = {.ItemId = rock.stack.itemId},
            .content = Buried::Item,
            .stack = rock.stack,
            .blows = kBlowsOfGuidedRock};
  }
}

}  // namespace

CaveBoard DealBoard(Player& player, int32_t mapId, int32_t layer) {
  Chance& luck = player.Game().Luck();
  // Goes into every ObjectId, so the ids of two boards of one player never coincide: cell 17 of
  // the fourth board is "4-17".
  const int number = ++player.State<Cave>().boardsDealt;
  CaveBoard board{.mapId = mapId, .layer = layer, .cells = DrawContents(luck, mapId)};
  luck.Shuffle(board.cells);
  if (player.career == Career::Newcomer && number == 1 && mapId < kFirstTreasureMapId) {
    PlantGuidedRocks(board.cells);
  }
  for (int position = 1; position <= kCellCount; ++position) {
    CaveCell& cell = board.At(position);
    cell.shown.ObjectId = fmt::format("{}-{}", number, position);
    cell.shown.Position = position;
    // The door is visible from the start. What the other cells hold stays on the server until
    // Reveal.
    if (cell.content == Buried::Door) {
      cell.shown.State = kRevealed;
      cell.shown.ItemType = static_cast<int32_t>(Buried::Door);
    }
  }
  return board;
}

}  // namespace Server
