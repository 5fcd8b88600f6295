/*
 * Takes damage off the world boss's hit points, saturating where plain arithmetic would overflow,
 * and clears the fight's figures.
 */
#include "battle/model/world_boss_component.h"

#include "core/text/format.h"

namespace ZoHotfix {

void WorldBossComponent::ChangeHp(int64_t hp) {
  CurrentHp = SaturatingAdd(CurrentHp, SaturatingMultiply(hp, -1));
}

void WorldBossComponent::Reset() {
  BossId = RoundCountDownTime = TotalCountDownTime = 0;
  MaxHp = CurrentHp = CurrentRedDiamondReward = 0;
  IsInBoss = false;
}

}  // namespace ZoHotfix
