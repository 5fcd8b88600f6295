#include "lobby/windows/auto_digger.h"

#include "account/model/user_component.h"
#include "lobby/model/mining_game_component.h"
#include "lobby/windows/cave_travel.h"

namespace ZoHotfix {
namespace {

constexpr double kTickSeconds = 0.4;
constexpr double kTickSecondsWithStrength = 0.2;
constexpr double kDoorLockSeconds = 10;

void OnResetChangeState() {
  MiningGameComponent::Instance()->StopWaitingForNextLayer();
}

}  // namespace

void AutoDigger::Run() {
  WhileOpen(OnAutoPickControl());
}

Routine AutoDigger::OnAutoPickControl() {
  const Ref<MiningGameComponent> game = MiningGameComponent::Instance();
  while (true) {
    const double wait =
        game->LiLiangPotionLeftTime() >= 1 ? kTickSecondsWithStrength : kTickSeconds;
    // A send throws once the connection is lost. That ends the work in hand, not the tick. After
    // a lost line the board waits for the player, who only has the way back to the login: a
    // pressed door would put its question over the offline notice.
    if (!UserComponent::Instance()->IsLineLost() &&
        !Guarded([&] { game->IsAutoPick() ? WorkAlone() : RepeatLastTap(); })) {
      CaveTravel::SetAutoPick(false);
    }
    co_await Seconds(wait);
  }
}

void AutoDigger::RepeatLastTap() {
  const Ref<MiningGameComponent> game = MiningGameComponent::Instance();
  if (game->ClickMonsterPostion() != 0) {
    HitMonster();
  } else {
    Dig(game->ClickPostion());
  }
}

void AutoDigger::WorkAlone() {
  const Ref<MiningGameComponent> game = MiningGameComponent::Instance();
  if (game->AutoPickPostion() == 0) {
    game->SetAutoPickPostion();
  }
  if (game->PotionFocusPostion() == 0) {
    game->SetFocusPostion();
  }
  if (game->ClickMonsterPostion() != 0) {
    HitMonster();
  } else if (game->AutoPickPostion() == 0 && game->PotionFocusPostion() == 0) {
    Collect();
  } else {
    Dig(game->AutoPickPostion());
  }
  Dig(game->PotionFocusPostion());
}

void AutoDigger::Collect() {
  if (const Ref<BoardCell> key = FirstRevealed(CellContent::Key)) {
    key->TakeItem();
  } else if (const Ref<BoardCell> item = FirstRevealed(CellContent::Item)) {
    Log::Info("Pos:{0}", item->Position());
    item->TakeItem();
  } else if (const Ref<BoardCell> door = FirstRevealed(CellContent::Door)) {
    PressDoor(*door);
  }
}

// The key may still be on its way. Once pressed, the door is left alone while its question is up.
void AutoDigger::PressDoor(BoardCell& door) {
  if (door.IsDoorOpen() && MiningGameComponent::Instance()->StartWaitingForNextLayer()) {
    door.PressDoor();
    doorLock.Stop();
    doorLock = After(kDoorLockSeconds, &OnResetChangeState);
  }
}

void AutoDigger::Dig(int position) {
  if (const Ref<BoardCell> cell = grid->CellAt(position)) {
    cell->OnKuaiBtnClick(false);
  }
}

void AutoDigger::HitMonster() {
  grid->CellAt(MiningGameComponent::Instance()->ClickMonsterPostion())->HitMonster();
}

Ref<BoardCell> AutoDigger::FirstRevealed(int content) const {
  for (const MiningGameData& cell : MiningGameComponent::Instance()->MiningGameDatas()) {
    if (cell.State == CellState::Revealed && cell.ItemType == content) {
      return grid->CellAt(cell.Position);
    }
  }
  return nullptr;
}

}  // namespace ZoHotfix
