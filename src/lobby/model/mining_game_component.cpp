#include "lobby/model/mining_game_component.h"

#include "core/helpers/random_helper.h"
#include "core/log.h"
#include "core/tasks/delay.h"
#include "net/hotfix/push.h"
#include "proto/game/mining.h"
#include "ui/services/tips.h"

namespace ZoHotfix {
namespace {

constexpr int64_t kPotionTickMs = 1000;

// True when this was the last second.
bool CountDown(int& seconds) {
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
  return FindFirst(MiningGameDatas, &MiningGameData::Position, position);
}

Optional<MiningGameData> MiningGameComponent::CellWithId(std::string_view objectId) const {
  return FindFirst(MiningGameDatas, &MiningGameData::ObjectId, objectId);
}

MiningGameData* MiningGameComponent::EditCellAt(int position) {
  const auto found = std::ranges::find(MiningGameDatas, position, &MiningGameData::Position);
  return found == MiningGameDatas.end() ? nullptr : &*found;
}

int MiningGameComponent::DrawLook() const {
  return IsOnStage() ? CurrentMapId : RandomHelper::RandomNumber(1, kStageCount + 1);
}

void MiningGameComponent::OnNewMiningGameData(const Actor_NewMiningGameData& board) {
  Log::Info("Actor_NewMiningGameData");
  MiningGameDatas = board.MiningGameDataList;
  Layer = board.Layer;
  CanAutoPick = board.CanAutoPick;
  IsInChangeState = false;
  AutoPickPostion = 0;
  PotionFocusPostion = 0;
  ClickMonsterPostion = 0;
  MoFaPotionLeftTime = 0;
  LiLiangPotionLeftTime = 0;
  Publish(Msg::C2C_NewMiningGameData, board);
}

void MiningGameComponent::OnMiningGameDataUpdate(const Actor_MiningGameDataUpdate& update) {
  if (!update.UpdateMiningGameData) {
    return;
  }
  const MiningGameData& cell = *update.UpdateMiningGameData;
  const auto old = std::ranges::find(MiningGameDatas, cell.Position, &MiningGameData::Position);
  if (old != MiningGameDatas.end()) {
    MiningGameDatas.erase(old);
  }
  MiningGameDatas.push_back(cell);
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
  if (!isOn) {
    IsAutoPick = false;
    AutoPickPostion = 0;
    PotionFocusPostion = 0;
    ClickPostion = 0;
    ClickMonsterPostion = 0;
  }
}

void MiningGameComponent::SetAutoPickPostion() {
  AutoPickPostion = DrawPlainBlock(PotionFocusPostion).value_or(AutoPickPostion);
}

void MiningGameComponent::SetFocusPostion() {
  if (MoFaPotionLeftTime < 1) {
    return;
  }
  if (const std::optional<int> position = DrawPlainBlock(AutoPickPostion)) {
    PotionFocusPostion = *position;
    Log::Error("当前魔法道具目标位置：{0}", PotionFocusPostion);
  }
}

void MiningGameComponent::StopWorkingOn(int position) {
  for (int* target : {&AutoPickPostion, &PotionFocusPostion, &ClickPostion}) {
    if (*target == position) {
      *target = 0;
    }
  }
}

std::optional<int> MiningGameComponent::DrawPlainBlock(int except) const {
  std::vector<int> candidates;
  for (const MiningGameData& cell : MiningGameDatas) {
    if (cell.State == CellState::Block && cell.ItemType == CellContent::Nothing &&
        cell.Position != except) {
      candidates.push_back(cell.Position);
    }
  }
  if (candidates.empty()) {
    return std::nullopt;
  }
  return candidates[RandomHelper::RandomNumber(0, static_cast<int>(candidates.size()))];
}

ZoVoid MiningGameComponent::TimerControl() {
  while (!IsDisposed()) {
    co_await Delay(kPotionTickMs);
    if (CountDown(MoFaPotionLeftTime)) {
      Log::Error("冷却时间到！MoFaPotionLeftTime");
      PotionFocusPostion = 0;
    }
    if (CountDown(LiLiangPotionLeftTime)) {
      Log::Error("冷却时间到！LiLiangPotionLeftTime");
    }
  }
}

}  // namespace ZoHotfix
