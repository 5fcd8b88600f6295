// The treasure cave: entering, digging, fighting, picking up, and the items that are used there.

#include "standin/features/mining.h"

#include <algorithm>

#include "proto/common/items.h"
#include "proto/game/mining.h"
#include "standin/features/features.h"
#include "standin/features/weapons.h"

namespace Server {

namespace {

// Moves a player through the cave: a stage or a treasure board is entered, rocks break blow by
// blow, and what lay under them is taken or fought. Enter deals or restores a board and ShowBoard
// sends it whole; after that, Reveal sends single cells as they break. The handlers share the
// player's Cave, in which a cell goes from kRock through Reveal to kRevealed, and to kCleared once
// it is used up. FindCell asks for the state a request expects, so one that comes out of turn
// finds nothing.
constexpr int32_t kPickaxeOfStage[] = {100, 4'000, 8'000, 30'000, 70'000};
constexpr int32_t kStageCount = std::size(kPickaxeOfStage);
// A newcomer may pick automatically once a board of layer 4 has been shown; every other career may
// from the start.
constexpr int32_t kLayersByHand = 3;
constexpr int32_t kPointsPerLayerAndStage = 10;
constexpr int kPotionSeconds = 60;
constexpr int kScrollSeconds = 5;
constexpr int kRocksPerBlast = 5;
constexpr int32_t kChangedByBlast = 2;
constexpr int32_t kLastMap = 9003;

// The crowd shrinks with the square of the stage: 1,800 to 2,600 people on stage 1, but 72 to 104
// on stage 5. The last place comes from the kept stage, not from a treasure board.
Actor_GetGameStageInfo SendStages(Player& player) {
  Actor_GetGameStageInfo info;
  for (int32_t stage = 1; stage <= kStageCount; ++stage) {
    info.StagePersons.push_back(player.Game().Luck().Between(1'800, 2'600) / (stage * stage));
  }
  if (const std::optional<CaveBoard>& last = player.State<Cave>().stage) {
    info.LastStage = last->mapId;
    info.LastLayer = last->layer;
  }
  return info;
}

void ShowBoard(Player& player, int32_t points = 0) {
  auto& cave = player.State<Cave>();
  // Current() is null until this is set, so it has to come before the board is read.
  cave.isInside = true;
  const CaveBoard& board = *cave.Current();
  cave.deepestLayer = std::max(cave.deepestLayer, board.layer);
  Actor_NewMiningGameData data{
      .Layer = board.layer,
      .AdventurePoint = points,
      .CanAutoPick = player.career != Career::Newcomer || cave.deepestLayer > kLayersByHand,
      .MapId = board.mapId};
  for (const CaveCell& cell : board.cells) {
    data.MiningGameDataList.push_back(cell.shown);
  }
  player.Grant(kAdventurePoints, points);
  player.Push(data);
}

// A door is always drawn shut, so a key that was taken lies in its place again.
void PutKeyBack(CaveBoard& board) {
  if (std::exchange(board.isDoorOpen, false)) {
    std::ranges::find(board.cells, Buried::Key, &CaveCell::content)->shown.State = kRevealed;
  }
}

// Being inside without a treasure means that EnterStage has dealt a stage, so the dereference in
// the check is valid. A treasure board has no deeper layer. Arriving on the next one pays ten
// points times the stage, so 30 on stage 3.
void GoDeeper(Player& player) {
  auto& cave = player.State<Cave>();
  Require(cave.isInside && !cave.treasure && cave.stage->isDoorOpen, "石门还没有打开");
  cave.stage = DealBoard(player, cave.stage->mapId, cave.stage->layer + 1);
  ShowBoard(player, kPointsPerLayerAndStage * cave.stage->mapId);
}

void EnterStage(Player& player, int32_t stage, bool isContinue) {
  auto& cave = player.State<Cave>();
  // The range check guards the index behind it. Stages count from 1: stage 4 reads entry 3 and
  // needs a pickaxe of at least 30,000.
  Require(stage >= 1 && stage <= kStageCount &&
              player.State<Weapons>().highest >= kPickaxeOfStage[stage - 1],
          "矿区尚未解锁");
  // Only the kept stage itself can be continued; asking for another one deals layer 1 and gives up
  // the old board.
  if (isContinue && cave.stage && cave.stage->mapId == stage) {
    PutKeyBack(*cave.stage);
  } else {
    cave.stage = DealBoard(player, stage, 1);
  }
  // Current() prefers a treasure, so one left behind would hide the stage.
  cave.treasure.reset();
  ShowBoard(player);
}

void Enter(Player& player, const Actor_PlayerEnterMingGame& request) {
  auto& cave = player.State<Cave>();
  if (!request.IsNew) {
    GoDeeper(player);
  } else if (request.MiningMapId < kFirstTreasureMapId) {
    EnterStage(player, request.MiningMapId, request.IsContinue);
  } else {
    // The exchange uses the paid map up, so that it opens one board only. The zero it leaves can
    // match no id from 101 upwards.
    Require(std::exchange(cave.treasureMapId, 0) == request.MiningMapId, "需要一张藏宝图");
    cave.treasure = DealBoard(player, request.MiningMapId, 1);
    ShowBoard(player);
  }
}

// The boards stay in memory, so the stage can be continued later. Requests for cells find nothing
// until the next entry.
void Leave(Player& player) {
  player.State<Cave>().isInside = false;
}

// Null for a request that comes too late, which is no error: the client does not wait for answers.
CaveCell* FindCell(Player& player, const std::string& objectId, int32_t state) {
  if (CaveBoard* board = player.State<Cave>().Current()) {
    for (CaveCell& cell : board->cells) {
      // The id begins with the number of the deal, so an id from an earlier board matches nothing
      // here.
      if (cell.shown.ObjectId == objectId && cell.shown.State == state) {
        return &cell;
      }
    }
  }
  return nullptr;
}

// A blow costs as much gold as the level of the equipped pickaxe. It is raised as a Shot as well,
// which is how digging earns exp in the new player's activity.
void PayForBlow(Player& player) {
  const int32_t price = player.State<Weapons>().equipped;
  player.Spend(kGold, price);
  player.Game().Raise(player, Shot{.cost = price, .isDig = true});
}

// Settles what a broken rock yields, as some contents depend on the pickaxe at this moment. A
// pickaxe becomes the next one the player lacks and is unlocked at once; with none left, the cell
// turns out empty.
void Reveal(Player& player, CaveCell& cell, int32_t actionType = 0) {
  const auto& weapons = player.State<Weapons>();
  if (cell.content == Buried::Pickaxe && weapons.Next()) {
    cell.stack = {weapons.Next()->level, 1};
    UnlockUpTo(player, cell.stack.itemId);
  } else if (cell.content == Buried::Pickaxe) {
    cell.content = Buried::Nothing;
  } else if (cell.stack.itemId == kGold) {
    // Buried gold is counted in blows: 10 blows dug out with a pickaxe of 4,000 become 40,000
    // gold.
    cell.stack.count *= weapons.equipped;
  }
  cell.shown.State = cell.content == Buried::Nothing ? kCleared : kRevealed;
  cell.shown.ItemType = static_cast<int32_t>(cell.content);
  cell.shown.ItemId = cell.stack.itemId;
  cell.shown.ItemNum = cell.stack.count;
  if (cell.content == Buried::Item) {
    cell.shown.ItemName = Item(cell.stack.itemId).Name;
  }
  Actor_MiningGameDataUpdate update{.UpdateMiningGameData = cell.shown};
  // Set on the copy that is sent, so the mark does not show up again when the whole board is
  // redrawn.
  update.UpdateMiningGameData->ActionType = actionType;
  player.Push(update);
  // The client never says that it has picked a pickaxe up.
  if (cell.content == Buried::Pickaxe) {
    cell.shown.State = kCleared;
  }
}

// The answer goes ahead of the changed cell, as the client reads it against the old one.
void Dig(Player& player, Actor_MiningGameAction dig) {
  CaveCell* cell = FindCell(player, dig.ObjectId, kRock);
  if (cell) {
    PayForBlow(player);
  }
  // A missing cell costs nothing and is answered as unbroken. A rock of 3 blows counts 2, 1, 0 and
  // breaks on the third.
  dig.IsBroken = cell && --cell->blows <= 0;
  player.Push(dig);
  if (dig.IsBroken) {
    Reveal(player, *cell);
  }
}

Actor_MiningGameGetReward PickUp(Player& player, Actor_MiningGameGetReward request) {
  CaveCell* cell = FindCell(player, request.ObjectId, kRevealed);
  if (!cell) {
    return request;
  }
  Require(cell->content == Buried::Item || cell->content == Buried::Key, "这个拿不走");
  auto& cave = player.State<Cave>();
  // Cleared before the loot is granted, so a repeated request no longer finds the cell.
  cell->shown.State = kCleared;
  if (cell->content == Buried::Key) {
    cave.Current()->isDoorOpen = true;
    return request;
  }
  const Stacks loot = {cell->stack};
  player.Grant(loot);
  request.Gold = CountIn(loot, kGold);
  request.RedDiamond = CountIn(loot, kRedDiamond);
  request.Items = OtherItems(loot);
  // The insert comes last because it changes the set: it runs only for a player below veteran who
  // got an item, and is true the first time that item turns up.
  request.IsFirstGet = player.career != Career::Veteran && !request.Items.empty() &&
                       cave.itemsFound.insert(cell->stack.itemId).second;
  return request;
}

// Only the blow that kills is answered with loot. The client sees an escape for itself.
Actor_MiningGameKillMonsterAction HitMonster(Player& player,
                                             Actor_MiningGameKillMonsterAction hit) {
  CaveCell* cell = FindCell(player, hit.ObjectId, kRevealed);
  if (!cell || cell->content != Buried::Monster) {
    return hit;
  }
  PayForBlow(player);
  // ItemNum counts the monster's patience down and is tested before its health, so a monster whose
  // health would run out on the same blow escapes. With patience 12 and health 11, the eleventh
  // blow kills.
  if (--cell->shown.ItemNum <= 0) {
    cell->shown.State = kCleared;
  } else if (--cell->health <= 0) {
    cell->shown.State = kCleared;
    // The stack still holds the full patience, as only ItemNum was counted down. Patience 12 at a
    // pickaxe of 100 pays 2,400 gold.
    const int64_t gold = 2 * cell->stack.count * player.State<Weapons>().equipped;
    const Stacks loot = {{kGold, gold}, {kRedDiamond, 10 * cell->stack.count}, {kPlainRawStone, 1}};
    player.Grant(loot);
    // Raised after the grant, since the new player's activity reads the diamond balance when it
    // hears of a kill.
    player.Game().Raise(player, Killed{.gold = gold});
    hit.Items = Items(loot);
  }
  return hit;
}

void Blast(Player& player, CaveBoard& board) {
  std::vector<CaveCell*> rocks;
  for (CaveCell& cell : board.cells) {
    if (cell.shown.State == kRock) {
      rocks.push_back(&cell);
    }
  }
  // Checked before the scroll is spent, so a layer without rocks costs nothing.
  Require(!rocks.empty(), "这一层已经没有岩石了");
  player.Spend(kBlastScroll, 1);
  player.Game().Luck().Shuffle(rocks);
  // Up to five rocks break, whatever blows they had left and without gold being paid for them.
  rocks.resize(std::min<size_t>(rocks.size(), kRocksPerBlast));
  for (CaveCell* rock : rocks) {
    Reveal(player, *rock, kChangedByBlast);
  }
}

// Value tells the client how many seconds the item lasts. For potions nothing else happens here.
Actor_UseItem UseConsumable(Player& player, Actor_UseItem use) {
  CaveBoard* board = player.State<Cave>().Current();
  Require(board != nullptr, "只能在矿洞中使用");
  if (use.ItemId == kBlastScroll) {
    Blast(player, *board);
    use.Value = kScrollSeconds;
  } else {
    player.Spend(use.ItemId, 1);
    use.Value = kPotionSeconds;
  }
  return use;
}

Actor_UseItem UseTreasureMap(Player& player, Actor_UseItem use) {
  auto& cave = player.State<Cave>();
  Require(!cave.isInside || !cave.treasure, "先挖完这处宝藏吧");
  player.Spend(use.ItemId, 1);
  // Maps and boards are numbered in the same order: kOldMap leads to 101, the item after it to
  // 102. The board is dealt only when the player enters it.
  cave.treasureMapId = kFirstTreasureMapId + use.ItemId - kOldMap;
  use.Value = cave.treasureMapId;
  return use;
}

}  // namespace

void AddMining(GameServer& server) {
  server.On<Actor_GetGameStageInfo>(&SendStages);
  server.On<Actor_PlayerEnterMingGame>(&Enter);
  server.On<Actor_PlayerExitMingGame>(&Leave);
  server.When<LoggedOut>(&Leave);
  server.On<Actor_MiningGameAction>(&Dig);
  server.On<Actor_MiningGameGetReward>(&PickUp);
  server.On<Actor_MiningGameKillMonsterAction>(&HitMonster);
  // Several features listen for Actor_UseItem, so each handler comes with a test of the item ids
  // it answers for.
  server.On<Actor_UseItem>(&UseConsumable, [](Player&, const Actor_UseItem& use) {
    return use.ItemId >= kBlastScroll && use.ItemId <= kMagicPotion;
  });
  server.On<Actor_UseItem>(&UseTreasureMap, [](Player&, const Actor_UseItem& use) {
    return use.ItemId >= kOldMap && use.ItemId <= kLastMap;
  });
}

}  // namespace Server
