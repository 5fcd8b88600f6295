// The four skills, each a card from the bag that the server takes, and the automatic fire's switch.
#pragma once

#include <map>

#include "engine/motion/animator.h"
#include "ui/widgets/countdown.h"
#include "ui/widgets/window.h"

namespace ZoHotfix {

class SkillsBar : public AWindow {
 public:
  void Reset();

 private:
  struct Slot {
    Node button;
    Countdown coolDown;
  };

  void Init() override;
  void ShowCounts();
  void OnUseItem(const Actor_UseItem& answer);
  void StartSkill(int itemId, int seconds);
  void StartCoolDown(Slot& slot);
  void OnPartnerSkill(const Actor_AyncSkill& push);
  void Freeze(int seconds);
  Routine OnBingDongAnimation(int seconds);
  void OnAutoAttackChange(bool isOn);

  Bound<Button> AutoAttackBtn{this, "MidRight/AutoAttackBtn"};
  Bound<Node> autoFireMark{this, "MidRight/AutoAttackBtn/Open"};
  Bound<Node> BingDongImage{this, "Skill/BingDong/BingDongImage"};
  Bound<Animator> BingDongAnimation{this, "Skill/BingDong/BingDongAnimation"};

  // By the card's item id.
  std::map<int, Slot> slots;
};

}  // namespace ZoHotfix
