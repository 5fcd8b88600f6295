// What lies over the board: the equipped pickaxe, the switch of automatic digging, and the potions
// and the scroll.
#pragma once

#include <map>

#include "ui/widgets/window.h"

namespace ZoHotfix {

class MiningMenu : public AWindow {
 private:
  void Init() override;
  void OnViewChange(const std::string& view);

  void ShowEquipped();
  void EquipNeighbour(int direction);
  void OnEquipped(const Actor_CannonMultipleEquip& answer);

  void SwitchAutoPickOn();
  void OnAutoPickChange(bool isOn);

  void ShowCounts();
  void UseItemAction(int itemId);
  void OnItemUsed(const Actor_UseItem& use);
  void StartCoolDown(int itemId, int seconds);

  Bound<Node> AutoPickTrans{this, "AutoPick"};
  Bound<Button> LeftPickButton{this, "LeftBtn"};
  Bound<Button> RightPickButton{this, "RightBtn"};
  Bound<Node> CurrentWeaponTrans{this, "CurrentWeapon"};
  Bound<Button> BtnWeapon{this, "CurrentWeapon/BtnWeapon"};

  struct Consumable {
    Node button;
    RoutineHandle coolDown;
  };

  // By item id.
  std::map<int, Consumable> consumables;
};

}  // namespace ZoHotfix
