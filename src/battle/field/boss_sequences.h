// A VIP boss is a black hole with a world boss inside. Hits wear it open; when it breaks, the field
// is cleared for a round against the world boss. A boss-help plane calls in a companion.
#pragma once

#include "battle/field/plane_schedule.h"
#include "battle/field/targets.h"

namespace ZoHotfix {

class BossSequences : public Shared {
 public:
  BossSequences(Ref<Targets> targets, Ref<PlaneSchedule> schedule)
      : targets(std::move(targets)), schedule(std::move(schedule)) {}

  // Bullets pass through one that is above the player's VIP level.
  static void SetUpVipBoss(Plane& boss);
  // `remaining` falls from 1 to 0.
  static void WearVipBoss(Plane& boss, double remaining);

  // The two ways into a round.
  void OnVipBossDeath(const Ref<Plane>& boss, const Actor_AttackMonster& verdict);
  void OnOthersKill(const Actor_AttackMonster& verdict);

  static void OnWorldBossHit(const Plane& boss);
  static void OnWorldBossDrop(const Plane& boss, const Actor_AttackMonster& verdict);
  static void EndRound();

  void SpecialPlaneControl(const Ref<Plane>& helper, int64_t gold);

 private:
  void PrepareRound(const Actor_AttackMonster& verdict);
  void OnShowSpecialPlaneGetGold(int64_t gold);

  Ref<Targets> targets;
  Ref<PlaneSchedule> schedule;
};

}  // namespace ZoHotfix
