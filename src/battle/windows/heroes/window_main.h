// The monster-hero mode's display over the HUD: the monster's name, health and reward, the boss's
// clock, the four items and the menu.
#pragma once

#include "ui/widgets/countdown.h"
#include "ui/widgets/window.h"

namespace ZoHotfix {

class Window_Main : public AWindow {
 public:
  void Open() override;
  void Close() override;

 private:
  void Init() override;

  void ShowMonsters(const std::vector<Monster>& records);
  void ShowReward();
  void FollowMonster(Node monster);
  void OnVerdict(const Actor_AttackMonster& verdict);
  void ShowBossProgress();
  Routine CountBossDown();

  void ShowItemCounts();
  void OnUseItem(const Actor_UseItem& answer);
  void StartCoolDown(Countdown& countdown, Node shade);
  void RequestRefresh();

  Bound<Text> GoldRewardText{this, "Function/GoldCoin/Sum"};
  Bound<Node> KuangBaoCoolDown{this, "Function/FrenzyButton/CoolDownTime"};
  Bound<Node> BingDongCoolDown{this, "Function/FrozenButton/CoolDownTime"};
  Bound<Button> BossAttackButton{this, "Function/StateButton"};
  Bound<Text> BossActionPercent{this, "Function/StateButton/Name"};
  Bound<Image> BossImagePercent{this, "Function/StateButton/Bar"};
  Bound<Node> NameInfoTrans{this, "NameInfo"};
  Bound<Text> MonsterNameText{this, "NameInfo/Name/MonsterName"};
  Bound<Node> HpBarInfoTrans{this, "HpBarInfo"};
  Bound<Image> MonsterHpImagebar{this, "HpBarInfo/HPbar/Fill Area/Fill"};
  Bound<Button> FlushButton{this, "HpBarInfo/FlushButton"};
  Bound<Text> FlushCoolDownTimeText{this, "HpBarInfo/FlushButton/FlushText"};
  Bound<Node> GameBossTrans{this, "HpBarInfo/Boss"};
  Bound<Text> BossTimeText{this, "HpBarInfo/Boss/Time/TimeNum"};

  // Of the last monster shown.
  int64_t monsterId = 0;
  int64_t fullHp = 0;
  int MonsterLevel = 1;
  // The seconds that the boss has left.
  int64_t LiveTime = 0;
  // Towards the next boss, from the last verdict.
  int bossProgress = 0;

  RoutineHandle bossClock;
  Countdown refreshCoolDown;
  Countdown rageCoolDown;
  Countdown freezeCoolDown;
};

}  // namespace ZoHotfix
