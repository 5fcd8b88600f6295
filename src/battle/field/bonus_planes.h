// Opens the windows that go with the bonus planes: their banner, their games and their gold.
#pragma once

#include "core/namespaces.h"
#include "engine/kit/ref.h"
#include "proto/game/battle.h"

namespace ZoHotfix {

class BonusPlanes : public Shared {
 public:
  // The banner comes some seconds later, as the plane reaches the screen.
  static void OnShowPlaneIn(int planeId);

  void OnAttackSpecialPlaneResult(const Actor_YaoQianShuReward& reward);
  void OnAttackJBPPlaneResult(const Actor_JuBaoPenDeath& reward);
  void OnAttackTreasurePlaneResult(const Actor_TreasureReward& reward);

 private:
  Actor_YaoQianShuReward lastTree;
  int64_t frameOfLastTree = -1;
};

void ShowSpecialGold(int64_t gold);

}  // namespace ZoHotfix
