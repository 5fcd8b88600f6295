// The HUD in a world boss's round: its hit points and clocks, its music, and the boxes that it
// drops.
#pragma once

#include "engine/widgets/slider.h"
#include "ui/widgets/countdown.h"
#include "ui/widgets/window.h"

namespace ZoHotfix {

class WorldBossPanel : public AWindow {
 public:
  // The battle's own or the boss's.
  void StopMusic() const;

 private:
  struct DropBox {
    Node node;
    int64_t count = 0;
  };

  void Init() override;
  void OnChangeBossRound(bool isOn);
  void EnterRound();
  void LeaveRound();
  void SwitchMusic(std::string name);
  void SetBossUI();
  void RefreshBossUI();
  Routine OnShowAudio(std::string voice);
  void ToggleHelp();

  void OnBossDrop(const Actor_AttackMonster& verdict);
  void DropABox(const ItemInfo& item);
  void Collect(Node box, int64_t itemId, int64_t count);
  // Returns how much they held.
  int64_t RemoveBoxes();

  Bound<Node> BossTrans{this, "Boss"};
  Bound<Text> bossName{this, "Boss/Hp/Name"};
  Bound<Slider> hpBar{this, "Boss/Hp/Bar"};
  Bound<Text> hpLabel{this, "Boss/Hp/Value"};
  Bound<Text> totalTime{this, "Boss/Icon/TotalTime/Time"};
  Bound<Text> roundTime{this, "Boss/Time/Time"};
  Bound<Node> boxTemplate{this, "Boss/Box/Base"};
  Bound<Button> btnBossHelp{this, "Boss/HelpBtn"};
  Bound<Node> help{this, "Boss/HelpBtn/Data"};

  std::vector<DropBox> BoxObjects;
  Countdown totalClock;
  Countdown roundClock;
  RoutineHandle voiceLoop;
  RoutineHandle helpTimer;
  std::string music;
};

}  // namespace ZoHotfix
