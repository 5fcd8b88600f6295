/*
 * Holds the board's cells and passes the server's messages on to the one concerned. A dig's answer
 * breaks the rock, the end of the break allows pick-ups again, and a taken key flies to the door
 * and opens it. Cells redraw from MiningGameComponent, so its records must be up to date before
 * the handlers here run. CanGet is shared by these steps and holds back the player's taps on items
 * while a rock breaks.
 */
#include "lobby/windows/board_grid.h"

#include "activities/model/novice_component.h"
#include "engine/motion/tween.h"
#include "lobby/model/mining_game_component.h"
#include "lobby/windows/cave_travel.h"
#include "proto/game/mining.h"
#include "ui/behaviours/rotate_go.h"

namespace ZoHotfix {
namespace {

constexpr int kCellCount = 30;
constexpr int kChangedByBlast = 2;
constexpr double kSecondsBeforeAutoGet = 0.1;
constexpr double kKeyFlightSeconds = 1;
constexpr float kKeySpin = 1.5f;

// The guide has a new player dig three rocks, and then take what each held.
struct GuidedRock {
  int position;
  int64_t itemId;
  int digStep;
  int takeStep;
};

// The steps run 5, 100, 101, 102, 103, 6: dig and take at position 8, then at 9, then at 14.
constexpr GuidedRock kGuidedRocks[] = {
    {8, ItemIdType::Gold, 5, 100}, {9, ItemIdType::RedJewel, 101, 102}, {14, 2010, 103, 6}};

}  // namespace

void BoardGrid::Init() {
  for (int position = 1; position <= kCellCount; ++position) {
    const auto cell = AddPanel<BoardCell>(Format("Item ({0})", position), position, effects);
    cell->OnItemTapped(this, &BoardGrid::PickUp);
    cell->OnKeyTaken(this, &BoardGrid::FlyKeyToDoor);
    cells.push_back(cell);
  }
  // Comes after the loop above, since CellAt needs the cells to exist.
  for (const GuidedRock& rock : kGuidedRocks) {
    for (const int step : {rock.digStep, rock.takeStep}) {
      NoviceComponent::Instance()->SetStepTargetAndAction(step, CellAt(rock.position)->Transform());
    }
  }
  Listen(Msg::C2C_MiningGameDataUpdate, &BoardGrid::OnMiningGameDataUpdate);
  Listen(Msg::C2C_MiningGameAction, &BoardGrid::OnMiningGameAction);
  Listen(Msg::C2C_MiningGameReward, &BoardGrid::OnMiningGameReward);
  Listen(Msg::C2C_MiningGameKillMonster, &BoardGrid::OnMiningGameKillMonster);
  Listen(Msg::C2C_NewerNoviceBrickClick, &BoardGrid::OnNewerNoviceBrickClick);
}

// Positions count from 1 and the vector from 0, so position 30 is cells[29]. Anything outside
// gives null; that includes 0, which the digger passes when it has no rock to work on.
Ref<BoardCell> BoardGrid::CellAt(int position) const {
  return position >= 1 && position <= kCellCount ? cells[position - 1] : nullptr;
}

Ref<BoardCell> BoardGrid::CellWithId(const std::string& objectId) const {
  const Optional<MiningGameData> record = MiningGameComponent::Instance()->CellWithId(objectId);
  return record ? CellAt(record->Position) : nullptr;
}

void BoardGrid::Forget() {
  // The break that would have set this again may be cut off below, and taps on items would then
  // stay blocked.
  CanGet = true;
  flyingKey.DestroyNow();
  effects->HideEscapeNotice();
  for (const Ref<BoardCell>& cell : cells) {
    cell->Forget();
  }
}

void BoardGrid::ShowNewLayer() {
  Forget();
  for (const Ref<BoardCell>& cell : cells) {
    cell->ShowNewLayer();
  }
}

// Position and action type are all that is read from `record`; the cell fetches its content from
// the component.
void BoardGrid::OnMiningGameDataUpdate(const MiningGameData& record) {
  const Ref<BoardCell> cell = CellAt(record.Position);
  if (!cell) {
    return;
  }
  if (record.ActionType == kChangedByBlast) {
    // No dig will be answered with this rock's breaking.
    MiningGameComponent::Instance()->StopWorkingOn(record.Position);
    cell->ShowBlast(Own([this] { CanGet = true; }));
  } else {
    cell->ShowUpdate();
  }
}

void BoardGrid::OnMiningGameAction(const Actor_MiningGameAction& dig) {
  // A refusal ends automatic digging, which would otherwise go on sending digs. An answer without
  // IsBroken needs nothing, as the cell showed its cracks with the blow.
  if (TipIfRefused(dig)) {
    CaveTravel::SetAutoPick(false);
  } else if (dig.IsBroken && CellWithId(dig.ObjectId)) {
    BreakRock(*MiningGameComponent::Instance()->CellWithId(dig.ObjectId));
  }
}

void BoardGrid::BreakRock(const MiningGameData& record) {
  const Ref<MiningGameComponent> game = MiningGameComponent::Instance();
  // Worked out before StopWorkingOn, which ends the work on the very position compared here.
  const bool autoGet = game->IsAutoPick() && (record.Position == game->AutoPickPostion() ||
                                              record.Position == game->PotionFocusPostion());
  game->StopWorkingOn(record.Position);
  CanGet = false;
  CellAt(record.Position)->ShowBreak(Own(&BoardGrid::OnRockGone, record, autoGet));
}

// Runs when the break clip has ended. The automatic pick-up waits 0.1 seconds on the cell's own
// node, so that Forget can stop it, and does nothing if no item, key or pickaxe lies there.
void BoardGrid::OnRockGone(const MiningGameData& record, bool autoGet) {
  CanGet = true;
  if (autoGet) {
    const Ref<BoardCell> cell = CellAt(record.Position);
    Sequence(cell->Transform()).Wait(kSecondsBeforeAutoGet).Call(&*cell, &BoardCell::TakeItem);
  }
  for (const GuidedRock& rock : kGuidedRocks) {
    // Both must match: position 8 holding anything but Gold does not move the guide on.
    if (record.Position == rock.position && record.ItemId == rock.itemId) {
      NoviceComponent::ShowNoviceStep(rock.takeStep);
    }
  }
}

void BoardGrid::PickUp(const std::string& objectId) {
  // A tap that comes too early is dropped, not kept for later. Automatic digging is let through
  // even while another rock breaks.
  if (CanGet || MiningGameComponent::Instance()->IsAutoPick()) {
    Send(Actor_MiningGameGetReward{.ObjectId = objectId});
  }
}

void BoardGrid::OnMiningGameReward(const Actor_MiningGameGetReward& reward) {
  if (const Ref<BoardCell> cell = CellWithId(reward.ObjectId)) {
    cell->ShowPickUp(reward);
  }
}

void BoardGrid::OnMiningGameKillMonster(const Actor_MiningGameKillMonsterAction& kill) {
  const Ref<BoardCell> cell = CellWithId(kill.ObjectId);
  // Without rewards the message is ignored, and the cell is not emptied.
  if (cell && !kill.Items.empty()) {
    cell->ShowKill(kill.Items);
  }
}

void BoardGrid::OnNewerNoviceBrickClick(int position) {
  if (const Ref<BoardCell> cell = CellAt(position)) {
    cell->OnKuaiBtnClick(true);
  }
}

// Without a door among the records no key flies. The clone hangs beside the grid, not in it, and
// its scale is set to 1 because the icon was shrunk to fit its cell.
void BoardGrid::FlyKeyToDoor(Node icon) {
  const Optional<MiningGameData> door =
      FindFirst(MiningGameComponent::Instance()->MiningGameDatas(), &MiningGameData::ItemType,
                CellContent::Door);
  if (!door || !CellAt(door->Position)) {
    return;
  }
  flyingKey.DestroyNow();
  flyingKey = icon.Clone(Transform().Parent());
  flyingKey.SetScale(1);
  flyingKey.SetWorldPosition(icon.WorldPosition());
  flyingKey.Add<RotateGo>(kKeySpin);
  const Vec2 keyhole = CellAt(door->Position)->Transform().WorldPosition();
  Tween::MoveInWorld(flyingKey, keyhole, kKeyFlightSeconds)
      .Eased(Ease::Linear)
      .OnComplete(this, &BoardGrid::UnlockDoor, door->Position);
}

// Relies on FlyKeyToDoor having checked that the position has a cell. The press hands on the open
// door's node, the thing a listener can zoom into.
void BoardGrid::UnlockDoor(int position) {
  flyingKey.Destroy();
  const Ref<BoardCell> cell = CellAt(position);
  cell->OpenDoor(
      Own([this, door = cell->Transform().Find("Door/Open")] { OnDoorPressed.Raise(door); }));
}

}  // namespace ZoHotfix
