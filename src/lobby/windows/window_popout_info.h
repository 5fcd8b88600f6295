// The board's announcements, one at a time: a monster met, a monster killed, a card and a pickaxe.
#pragma once

#include "ui/widgets/window.h"

namespace Tavrel::UI {

// Routes the window's messages to private handlers that share the bound panels. SetMonsterData and
// ShowNewMonster also fill the kill panel, which ShowKillMonsterInfo shows later, so one of them
// has to come before it.
class Window_PopoutInfo : public AWindow {
 public:
  void RegisterActions() override;
  void Open() override;

 private:
  void HidePanels();
  bool PrepareMonster(const MiningGameData* cell);
  void SetMonsterData(const MiningGameData* cell);
  void ShowNewMonster(const MiningGameData* cell);
  void OnMonsterArrived();
  Routine OnNextAction();
  void ShowKillMonsterInfo(const std::vector<ItemInfo>* rewards);
  Routine OnShowKillMonsterInfo(std::vector<ItemInfo> rewards);
  void ShowActivityCardInfo(const std::string& itemId);
  void ShowGetNewWeapon(const std::string& level);
  void ShowStageNotice(int64_t level);
  Routine OnAutoClose();
  void CloseIntoGuide(int step);

  Bound<Node> MonsterInfoTrans{this, "MonsterInfo"};
  Bound<Node> WeaponInfoTrans{this, "WeaponInfo"};
  Bound<Node> KillMonsterInfoTrans{this, "KillMonsterInfo"};
  Bound<Node> ActivityCardInfoTrans{this, "ActivityCardInfo"};
  // Its tap belongs to the announcement on show: the two monster handlers clear it, and
  // ShowGetNewWeapon sets it after a delay.
  Bound<Button> CloseBtn{this, "Mask"};
};

}  // namespace Tavrel::UI
