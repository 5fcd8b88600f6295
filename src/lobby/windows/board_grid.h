// The thirty cells of the board, and the server's answers about them.
#pragma once

#include "lobby/windows/board_cell.h"

namespace ZoHotfix {

class BoardGrid : public AWindow {
 public:
  explicit BoardGrid(Ref<BoardEffects> effects) : effects(std::move(effects)) {}

  // Empty for a position that the board does not have, such as 0.
  Ref<BoardCell> CellAt(int position) const;
  void ShowNewLayer();
  // Nothing that was under way goes on.
  void Forget();

  // With the open door.
  Signal<Node> OnDoorPressed;

 private:
  void Init() override;
  void OnMiningGameDataUpdate(const MiningGameData& record);
  void OnMiningGameAction(const Actor_MiningGameAction& dig);
  void OnMiningGameReward(const Actor_MiningGameGetReward& reward);
  void OnMiningGameKillMonster(const Actor_MiningGameKillMonsterAction& kill);
  void OnNewerNoviceBrickClick(int position);
  void BreakRock(const MiningGameData& record);
  void OnRockGone(const MiningGameData& record, bool autoGet);
  void PickUp(const std::string& objectId);
  void FlyKeyToDoor(Node icon);
  void UnlockDoor(int position);
  Ref<BoardCell> CellWithId(const std::string& objectId) const;

  Ref<BoardEffects> effects;
  std::vector<Ref<BoardCell>> cells;
  Node flyingKey;
  // False while a rock is breaking, so that a finger that is still tapping takes nothing unseen.
  bool CanGet = true;
};

}  // namespace ZoHotfix
