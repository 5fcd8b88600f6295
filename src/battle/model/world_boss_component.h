// The world boss that is being fought: what the field learns of it and the HUD shows.
#pragma once

#include "core/components/component.h"

namespace ZoHotfix {

class WorldBossComponent : public Component, public HasInstance<WorldBossComponent> {
 public:
  void Awake() { BecomeInstance(); }

  void ChangeHp(int64_t hp);
  void EndBoss() { RoundCountDownTime = 0; }
  void Reset();

  int BossId = 0;
  // Seconds: of this round, and until the boss leaves for good.
  int RoundCountDownTime = 0;
  int TotalCountDownTime = 0;
  int64_t MaxHp = 0;
  int64_t CurrentHp = 0;
  int64_t CurrentRedDiamondReward = 0;
  // Set by the HUD. While it is, new bullets home on the centre of the screen.
  bool IsInBoss = false;
};

}  // namespace ZoHotfix
