// The mining board and the state of automatic digging. The board's pushes come here first and are
// then published again under their C2C_ keys, so windows always find the model up to date.
#pragma once

#include <array>
#include <utility>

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

  // The cells of the layer in play, in no particular order.
  const std::vector<MiningGameData>& MiningGameDatas() const { return miningGameDatas; }
  Optional<MiningGameData> CellAt(int position) const;
  Optional<MiningGameData> CellWithId(std::string_view objectId) const;
  int Layer() const { return layer; }

  // A stage, or from 100 up a treasure map.
  int CurrentMapId() const { return currentMapId; }
  bool IsOnTreasureMap() const { return currentMapId >= kFirstTreasureMapId; }
  bool IsOnStage() const { return currentMapId >= 1 && currentMapId <= kStageCount; }
  // Where to return to after a treasure map.
  int LastJoinCustomMapId() const { return lastJoinCustomMapId; }
  // On a board, rather than in the hall or the stage select.
  bool IsInGame() const { return isInGame; }
  // From 1 to 5: the stage's own, and anywhere else a random one.
  int DrawLook() const;
  // The equipped pickaxe.
  const Ref<Sprite>& CurrentSelectSprite() const { return currentSelectSprite; }

  // Of the player's unfinished board.
  int LastStage() const { return lastStage; }
  int LastLayer() const { return lastLayer; }
  const std::array<int, kStageCount>& StageOnlinePerson() const { return stageOnlinePerson; }

  bool CanAutoPick() const { return canAutoPick; }
  bool IsAutoPick() const { return isAutoPick; }
  // Automatic digging has pressed a door and waits for the next layer.
  bool IsInChangeState() const { return isInChangeState; }
  int AutoPickPostion() const { return autoPickPostion; }
  int PotionFocusPostion() const { return potionFocusPostion; }
  // What the player last hit by hand.
  int ClickPostion() const { return clickPostion; }
  int ClickMonsterPostion() const { return clickMonsterPostion; }
  // In seconds. The magic potion works a second cell; the strength potion digs faster.
  int MoFaPotionLeftTime() const { return moFaPotionLeftTime; }
  int LiLiangPotionLeftTime() const { return liLiangPotionLeftTime; }

  // On the way to a map, whose board the server is about to deal.
  void HeadFor(int mapId);
  // The board that was dealt is of this map. A new board forgets the last cell dug by hand.
  void BeginBoardOf(int mapId);
  void EnterBoard() { isInGame = true; }
  void LeaveBoard() { isInGame = false; }
  void TakeStageInfo(const Actor_GetGameStageInfo& info);
  void EquipPickaxe(Ref<Sprite> picture);

  void SwitchAutoPick(bool isOn) { isAutoPick = isOn; }
  void StartMagicPotion(int seconds) { moFaPotionLeftTime = seconds; }
  void StartStrengthPotion(int seconds) { liLiangPotionLeftTime = seconds; }
  // False when automatic digging already waits for the next layer.
  bool StartWaitingForNextLayer() { return !std::exchange(isInChangeState, true); }
  void StopWaitingForNextLayer() { isInChangeState = false; }

  // Each draws its target from the plain blocks other than the other's, and keeps the old one when
  // there is none. The second target is drawn only while the magic potion lasts.
  void SetAutoPickPostion();
  void SetFocusPostion();
  // Nothing aims at this cell any more.
  void StopWorkingOn(int position);

  // What the client counts itself until the server sends the cell again. A blow by hand makes the
  // block the one to dig on; the result is the blows that the block has taken.
  int StrikeBlock(int position, bool isByHand);
  // The hits that the monster still needs. One that needs none has run away and left its cell
  // empty.
  int64_t HitMonster(int position);
  void StopHittingMonster() { clickMonsterPostion = 0; }
  void EmptyCell(int position);

 private:
  void OnNewMiningGameData(const Actor_NewMiningGameData& board);
  void OnMiningGameDataUpdate(const Actor_MiningGameDataUpdate& update);
  void OnMiningGameAction(const Actor_MiningGameAction& dig);
  void OnMiningGameReward(const Actor_MiningGameGetReward& reward);
  void OnMiningGameKillMonster(const Actor_MiningGameKillMonsterAction& kill);
  void MiningAutoPickStateChange(bool isOn);

  std::optional<int> DrawPlainBlock(int except) const;
  MiningGameData* RecordAt(int position);
  ZoVoid TimerControl();

  std::vector<MiningGameData> miningGameDatas;
  int layer = 0;
  int currentMapId = 1;
  int lastJoinCustomMapId = 0;
  bool isInGame = false;
  Ref<Sprite> currentSelectSprite;
  int lastStage = 0;
  int lastLayer = 0;
  std::array<int, kStageCount> stageOnlinePerson{};
  bool canAutoPick = false;
  bool isAutoPick = false;
  bool isInChangeState = false;
  int autoPickPostion = 0;
  int potionFocusPostion = 0;
  int clickPostion = 0;
  int clickMonsterPostion = 0;
  int moFaPotionLeftTime = 0;
  int liLiangPotionLeftTime = 0;
};

}  // namespace ZoHotfix
