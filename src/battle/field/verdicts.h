// Carries out what the server says that a hit has done.
#pragma once

#include "battle/field/boss_sequences.h"

namespace ZoHotfix {

// One verdict has four possible outcomes. Three of the handlers get the plane concerned along with
// the verdict; OnUnknownTarget gets the verdict alone, as there is no plane to hand over.
class Verdicts : public Shared {
 public:
  Verdicts(Ref<Targets> targets, Ref<BossSequences> bosses)
      : targets(std::move(targets)), bosses(std::move(bosses)) {}

  void OnAttackMonsterResult(const Actor_AttackMonster& verdict);

 private:
  void OnUnknownTarget(const Actor_AttackMonster& verdict);
  void OnRefused(const Ref<Plane>& target, const Actor_AttackMonster& verdict);
  void OnKilled(const Ref<Plane>& target, const Actor_AttackMonster& verdict);
  void OnSurvived(const Ref<Plane>& target, const Actor_AttackMonster& verdict);

  Ref<Targets> targets;
  Ref<BossSequences> bosses;
};

}  // namespace ZoHotfix
