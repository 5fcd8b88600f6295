/*
 * Keeps the client's copy of the board as a flat list of cells, looked up by position. A push of a
 * new board replaces the list and resets the targets, and a push of one cell replaces that cell;
 * in between, blows and hits are counted on the copy itself. Automatic digging and the magic
 * potion each aim at a cell of their own, drawn at random from the plain blocks. A timer started
 * in Awake counts both potions down until the component is disposed.
 */
#include "lobby/model/mining_game_component.h"

#include "core/helpers/random_helper.h"
#include "core/log.h"
#include "core/tasks/delay.h"
#include "core/text/format.h"
#include "net/hotfix/push.h"
#include "proto/game/mining.h"
#include "ui/services/tips.h"

namespace ZoHotfix {
namespace {

constexpr int64_t kPotionTickMs = 1000;

// True when this was the last second.
bool CountDown(int& seconds) {
  // From 2 it goes to 1 and gives false, from 1 to 0 and gives true. At 0 it stays there and gives
  // false, so the end is told once.
  return seconds > 0 && --seconds == 0;
}

}  // namespace

void MiningGameComponent::Awake() {
  BecomeInstance();
  ListenToPush(this, &MiningGameComponent::OnNewMiningGameData);
  ListenToPush(this, &MiningGameComponent::OnMiningGameAction);
  ListenToPush(this, &MiningGameComponent::OnMiningGameDataUpdate);
  ListenToPush(this, &MiningGameComponent::OnMiningGameReward);
  ListenToPush(this, &MiningGameComponent::OnMiningGameKillMonster);
  Listen(Msg::C2C_MiningAutoPickStateChange, this, &MiningGameComponent::MiningAutoPickStateChange);
  TimerControl();
}

Optional<MiningGameData> MiningGameComponent::CellAt(int position) const {
  return FindFirst(miningGameDatas, &MiningGameData::Position, position);
}

Optional<MiningGameData> MiningGameComponent::CellWithId(std::string_view objectId) const {
  return FindFirst(miningGameDatas, &MiningGameData::ObjectId, objectId);
}

int MiningGameComponent::DrawLook() const {
  // The upper bound is exclusive, hence the + 1.
  return IsOnStage() ? currentMapId : RandomHelper::RandomNumber(1, kStageCount + 1);
}

void MiningGameComponent::HeadFor(int mapId) {
  currentMapId = mapId;
}

void MiningGameComponent::BeginBoardOf(int mapId) {
  currentMapId = mapId;
  // A treasure map leaves the way back alone: after stage 3, map 101 keeps 3 here.
  if (!IsOnTreasureMap()) {
    lastJoinCustomMapId = mapId;
  }
  clickPostion = 0;
}

void MiningGameComponent::TakeStageInfo(const Actor_GetGameStageInfo& info) {
  lastStage = info.LastStage;
  lastLayer = info.LastLayer;
  // The shorter length wins: a list of three fills the first three stages and leaves the other two
  // as they were, and a list of seven fills five.
  const auto known = std::min(std::ssize(stageOnlinePerson), std::ssize(info.StagePersons));
  std::copy_n(info.StagePersons.begin(), known, stageOnlinePerson.begin());
}

void MiningGameComponent::EquipPickaxe(Ref<Sprite> picture) {
  currentSelectSprite = std::move(picture);
}

int MiningGameComponent::StrikeBlock(int position, bool isByHand) {
  MiningGameData* cell = RecordAt(position);
  if (!cell) {
    return 0;
  }
  // By hand the player works on one thing at a time, so a block struck drops the monster.
  // Automatic digging, if on, moves over to this block too.
  if (isByHand) {
    clickMonsterPostion = 0;
    clickPostion = position;
    if (isAutoPick) {
      autoPickPostion = position;
    }
  }
  // Widened before adding, because the sum could overflow 32 bits at the largest count.
  cell->Count = Saturate<int32_t>(int64_t{cell->Count} + 1);
  return cell->Count;
}

int64_t MiningGameComponent::HitMonster(int position) {
  MiningGameData* cell = RecordAt(position);
  if (!cell) {
    return 0;
  }
  clickMonsterPostion = position;
  // ItemNum is read here as the hits left, whatever the ItemType, so callers pass a monster's
  // cell. 3 becomes 2, 1 becomes 0, and 0 stays 0 instead of going negative.
  cell->ItemNum = std::max<int64_t>(cell->ItemNum, 1) - 1;
  if (cell->ItemNum == 0) {
    cell->State = CellState::Empty;
    cell->ItemType = CellContent::Nothing;
    cell->ItemId = 0;
    clickMonsterPostion = 0;
  }
  return cell->ItemNum;
}

void MiningGameComponent::EmptyCell(int position) {
  if (MiningGameData* cell = RecordAt(position)) {
    cell->State = CellState::Empty;
  }
}

void MiningGameComponent::OnNewMiningGameData(const Actor_NewMiningGameData& board) {
  Log::Info("Actor_NewMiningGameData");
  miningGameDatas = board.MiningGameDataList;
  layer = board.Layer;
  canAutoPick = board.CanAutoPick;
  // The new layer has come, so the wait for it ends. Old targets are positions on the board just
  // replaced and must not carry over; isAutoPick stays as the player set it.
  isInChangeState = false;
  autoPickPostion = 0;
  potionFocusPostion = 0;
  clickMonsterPostion = 0;
  moFaPotionLeftTime = 0;
  liLiangPotionLeftTime = 0;
  Publish(Msg::C2C_NewMiningGameData, board);
}

void MiningGameComponent::OnMiningGameDataUpdate(const Actor_MiningGameDataUpdate& update) {
  if (!update.UpdateMiningGameData) {
    return;
  }
  const MiningGameData& cell = *update.UpdateMiningGameData;
  // Erasing before appending keeps one record for each position. The cell moves to the end of the
  // list, so no code may rely on the order or hold a pointer from RecordAt across an update.
  const auto old = std::ranges::find(miningGameDatas, cell.Position, &MiningGameData::Position);
  if (old != miningGameDatas.end()) {
    miningGameDatas.erase(old);
  }
  miningGameDatas.push_back(cell);
  Publish(Msg::C2C_MiningGameDataUpdate, cell);
}

// A refused dig goes on too: the board knows what to do about it.
void MiningGameComponent::OnMiningGameAction(const Actor_MiningGameAction& dig) {
  Publish(Msg::C2C_MiningGameAction, dig);
}

void MiningGameComponent::OnMiningGameReward(const Actor_MiningGameGetReward& reward) {
  if (!TipIfRefused(reward)) {
    Publish(Msg::C2C_MiningGameReward, reward);
  }
}

void MiningGameComponent::OnMiningGameKillMonster(const Actor_MiningGameKillMonsterAction& kill) {
  if (!TipIfRefused(kill)) {
    Publish(Msg::C2C_MiningGameKillMonster, kill);
  }
}

void MiningGameComponent::MiningAutoPickStateChange(bool isOn) {
  // Only switching off needs work here: all targets go back to 0, no cell. SwitchAutoPick sets the
  // flag when it goes on.
  if (!isOn) {
    isAutoPick = false;
    autoPickPostion = 0;
    potionFocusPostion = 0;
    clickPostion = 0;
    clickMonsterPostion = 0;
  }
}

void MiningGameComponent::SetAutoPickPostion() {
  // Leaving out the potion's target keeps the two on different cells. A target of 0 leaves out
  // nothing, as positions start at 1.
  autoPickPostion = DrawPlainBlock(potionFocusPostion).value_or(autoPickPostion);
}

void MiningGameComponent::SetFocusPostion() {
  if (moFaPotionLeftTime < 1) {
    return;
  }
  if (const std::optional<int> position = DrawPlainBlock(autoPickPostion)) {
    potionFocusPostion = *position;
    Log::Error("当前魔法道具目标位置：{0}", potionFocusPostion);
  }
}

void MiningGameComponent::StopWorkingOn(int position) {
  // Compares each target by itself, since a block struck by hand can be both the clicked cell and
  // the automatic one.
  for (int* target : {&autoPickPostion, &potionFocusPostion, &clickPostion}) {
    if (*target == position) {
      *target = 0;
    }
  }
}

std::optional<int> MiningGameComponent::DrawPlainBlock(int except) const {
  std::vector<int> candidates;
  for (const MiningGameData& cell : miningGameDatas) {
    if (cell.State == CellState::Block && cell.ItemType == CellContent::Nothing &&
        cell.Position != except) {
      candidates.push_back(cell.Position);
    }
  }
  // Must come before the draw, which needs at least one candidate to index.
  if (candidates.empty()) {
    return std::nullopt;
  }
  return candidates[RandomHelper::RandomNumber(0, static_cast<int>(candidates.size()))];
}

// The pointer goes into the list and holds only until the list next changes; null means that no
// cell has this position.
MiningGameData* MiningGameComponent::RecordAt(int position) {
  const auto found = std::ranges::find(miningGameDatas, position, &MiningGameData::Position);
  return found == miningGameDatas.end() ? nullptr : &*found;
}

ZoVoid MiningGameComponent::TimerControl() {
  while (!IsDisposed()) {
    // Both potions share one tick that does not restart with them, so a potion of 5 seconds
    // started in the middle of a tick runs out after about 4.5.
    co_await Delay(kPotionTickMs);
    if (CountDown(moFaPotionLeftTime)) {
      Log::Error("冷却时间到！MoFaPotionLeftTime");
      // Without the potion there is no second cell to work on. The strength potion has no target
      // to clear.
      potionFocusPostion = 0;
    }
    if (CountDown(liLiangPotionLeftTime)) {
      Log::Error("冷却时间到！LiLiangPotionLeftTime");
    }
  }
}

}  // namespace ZoHotfix
