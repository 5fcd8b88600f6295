// The mining board and the state of automatic digging. The board's pushes come here first and are
// then published again under their C2C_ keys, so windows always find the model up to date.
#pragma once

#include <array>

#include "account/model/lookup.h"
#include "core/components/component.h"
#include "core/tasks/task.h"
#include "proto/common/records.h"
#include "proto/fwd.h"

namespace Engine {
class Sprite;
}

namespace ZoHotfix {

// MiningGameData::State
namespace CellState {
inline constexpr int Block = 0;
inline constexpr int Revealed = 10;
inline constexpr int Empty = 20;
}  // namespace CellState

// MiningGameData::ItemType
namespace CellContent {
inline constexpr int Nothing = 0;
inline constexpr int Item = 1;
inline constexpr int Monster = 2;
inline constexpr int Door = 3;
inline constexpr int Key = 4;
inline constexpr int Pickaxe = 5;
}  // namespace CellContent

// Positions count from 1, and 0 is no cell.
class MiningGameComponent : public Component, public HasInstance<MiningGameComponent> {
 public:
  static constexpr int kStageCount = 5;
  static constexpr int kFirstTreasureMapId = 100;
  static constexpr std::array<std::string_view, kStageCount> MapName{
      "森林遗迹", "混沌深渊", "海盗之港", "机械迷城", "诸神的棋牌"};

  void Awake();

  Optional<MiningGameData> CellAt(int position) const;
  Optional<MiningGameData> CellWithId(std::string_view objectId) const;
  // For what the client counts itself. Null when there is no such cell; valid until the next push.
  MiningGameData* EditCellAt(int position);

  bool IsOnTreasureMap() const { return CurrentMapId >= kFirstTreasureMapId; }
  bool IsOnStage() const { return CurrentMapId >= 1 && CurrentMapId <= kStageCount; }
  // From 1 to 5: the stage's own, and anywhere else a random one.
  int DrawLook() const;

  // Each draws its target from the plain blocks other than the other's, and keeps the old one when
  // there is none. The second target is drawn only while the magic potion lasts.
  void SetAutoPickPostion();
  void SetFocusPostion();
  // Nothing aims at this cell any more.
  void StopWorkingOn(int position);

  // In no particular order.
  std::vector<MiningGameData> MiningGameDatas;
  int Layer = 0;
  // A stage, or from 100 up a treasure map.
  int CurrentMapId = 1;
  // Where to return to after a treasure map.
  int LastJoinCustomMapId = 0;
  // On a board, rather than in the hall or the stage select.
  bool IsInGame = false;
  // The equipped pickaxe.
  Ref<Sprite> CurrentSelectSprite;

  // Of the player's unfinished board.
  int LastStage = 0;
  int LastLayer = 0;
  std::array<int, kStageCount> StageOnlinePerson{};

  bool CanAutoPick = false;
  bool IsAutoPick = false;
  // Automatic digging has pressed a door and waits for the next layer.
  bool IsInChangeState = false;
  int AutoPickPostion = 0;
  int PotionFocusPostion = 0;
  // What the player last hit by hand.
  int ClickPostion = 0;
  int ClickMonsterPostion = 0;

  // In seconds. The magic potion works a second cell; the strength potion digs faster.
  int MoFaPotionLeftTime = 0;
  int LiLiangPotionLeftTime = 0;

 private:
  void OnNewMiningGameData(const Actor_NewMiningGameData& board);
  void OnMiningGameDataUpdate(const Actor_MiningGameDataUpdate& update);
  void OnMiningGameAction(const Actor_MiningGameAction& dig);
  void OnMiningGameReward(const Actor_MiningGameGetReward& reward);
  void OnMiningGameKillMonster(const Actor_MiningGameKillMonsterAction& kill);
  void MiningAutoPickStateChange(bool isOn);

  std::optional<int> DrawPlainBlock(int except) const;
  ZoVoid TimerControl();
};

}  // namespace ZoHotfix
