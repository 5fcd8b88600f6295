// One of the board's cells: a rock until it is dug open, and then whatever it held.
#pragma once

#include "lobby/windows/board_monster.h"

namespace ZoHotfix {

// All that a cell does later is a tween or a clip below its node, so that Forget can end it.
class BoardCell : public AWindow {
 public:
  BoardCell(int position, Ref<BoardEffects> effects)
      : position(position), effects(std::move(effects)) {}

  int Position() const { return position; }

  // Ends its effects, and with them whatever was to follow.
  void Forget();
  void ShowNewLayer();
  void ShowUpdate();
  // The scroll burns down on the cell before `onBlown`.
  void ShowBlast(Action onBlown);
  void ShowBreak(Action onBroken);

  // `isClick`: by the player's finger, which makes this the rock that is worked on.
  void OnKuaiBtnClick(bool isClick);
  void HitMonster() { monster->Hit(); }
  // As a tap on what lies there; nothing when nothing does.
  void TakeItem() { itemButton->OnClick.Raise(); }

  void ShowPickUp(const Actor_MiningGameGetReward& reward);
  void ShowKill(const std::vector<ItemInfo>& rewards);

  void OpenDoor(Action onPressed);
  bool IsDoorOpen() const { return door.IsActiveSelf() && openDoor->GetNode().IsActiveSelf(); }
  void PressDoor() { openDoor->OnClick.Raise(); }

  Signal<const std::string&> OnItemTapped;
  // With the key's picture, where it lay.
  Signal<Node> OnKeyTaken;

 private:
  void Init() override;
  void Draw(const MiningGameData& cell, bool isUpdate);
  void DrawContent(const MiningGameData& cell, bool isUpdate);
  void ShowItem(Ref<Sprite> picture, float scale);
  void ShowCracks(int stage);
  void OnMiningMapKeyLogic(const MiningGameData& cell);
  void OnMiningWeaponLockLogic(const MiningGameData& cell);
  void TakePickaxe(int64_t level);
  void ShowFind(const MiningGameData& cell, const Actor_MiningGameGetReward& reward);
  void BurstIntoEnergy(int64_t amount);
  void HideItem();

  Bound<Image> rock{this, "Kuai"};
  Bound<Node> chui{this, "Kuai/Chui"};
  Bound<Node> item{this, "Item"};
  Bound<Image> itemIcon{this, "Item/Icon"};
  Bound<Button> itemButton{this, "Item/Icon"};
  Bound<Node> door{this, "Door"};
  Bound<Node> closedDoor{this, "Door/Icon"};
  Bound<Button> openDoor{this, "Door/Open"};
  Bound<Animator> breakEffect{this, "Effect"};
  Bound<Animator> energyBurst{this, "Gold"};

  int position;
  Ref<BoardEffects> effects;
  Ref<BoardMonster> monster;
  Vec2 home;
};

}  // namespace ZoHotfix
