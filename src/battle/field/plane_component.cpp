/*
 * Joins the parts that run the targets of a battle and routes the server's pushes to them. A
 * target pushed alone or released by the schedule passes through Release and a short wait to
 * OnNewPlane, which spawns it, makes it report hits and gives VIP bosses and bonus planes their
 * extra setup. OnPlaneOutOrDie and OnBattleEnd remove targets and can end a boss round. Targets
 * and schedule are shared with BossSequences, so a round acts on the same field.
 */
#include "battle/field/plane_component.h"

#include "account/model/user_component.h"
#include "battle/field/battle_span.h"
#include "battle/field/bonus_planes.h"
#include "battle/field/field_ids.h"
#include "battle/field/hit_report.h"
#include "battle/field/verdicts.h"
#include "battle/model/world_boss_component.h"
#include "net/hotfix/gate.h"
#include "net/hotfix/push.h"

namespace ZoHotfix {
namespace {

constexpr double kSecondsBeforeWorldBoss = 2;

}  // namespace

void PlaneComponent::Awake() {
  BecomeInstance();
  BindToBattle(ViewObject, {this, &PlaneComponent::OnBattleEnd});
  // Targets and schedule come first, as the verdicts and the boss sequences are built from them.
  targets = MakeRef<Targets>(ViewObject);
  schedule =
      MakeRef<PlaneSchedule>(Callback<const Actor_NewPlane&>(this, &PlaneComponent::Release));
  verdicts = MakeRef<Verdicts>(targets, MakeRef<BossSequences>(targets, schedule));
  bonusPlanes = MakeRef<BonusPlanes>();

  ListenToPush(this, &PlaneComponent::Release);
  ListenToPush(this, &PlaneComponent::OnPlaneOutOrDie);
  ListenToPush(this, &PlaneComponent::OnPlaneClear);
  ListenToPush(verdicts.Get(), &Verdicts::OnAttackMonsterResult);
  ListenToPush(bonusPlanes.Get(), &BonusPlanes::OnAttackSpecialPlaneResult);
  ListenToPush(bonusPlanes.Get(), &BonusPlanes::OnAttackJBPPlaneResult);
  ListenToPush(bonusPlanes.Get(), &BonusPlanes::OnAttackTreasurePlaneResult);
  ListenToPush(schedule.Get(), &PlaneSchedule::OnNewPlaneGroup);

  targets->InitAllPlanePool();
  Start(schedule->RunPlaneGroup());
}

void PlaneComponent::ClearAllPlane(int level) {
  targets->ClearAllPlane(level);
}

void PlaneComponent::ClearGroup() {
  schedule->ClearGroup();
}

void PlaneComponent::StartBingDong(int seconds) {
  // The same seconds hold back the schedule and time the thaw, so the two must stay equal.
  schedule->Postpone(seconds);
  targets->Freeze();
  RunLaterInBattle(seconds, {this, &PlaneComponent::OnEndBingDong});
}

void PlaneComponent::OnEndBingDong() {
  targets->Thaw();
  Send(Actor_AyncSkill{.SkillId = SkillIds::kFreeze, .SkillState = SkillStates::kEnded});
}

void PlaneComponent::Release(const Actor_NewPlane& plane) {
  StartInBattle(OnNewPlaneIEnumerator(plane));
}

// Takes the plane by value: the routine outlives the call that started it, and a reference could
// dangle after the first wait.
Routine PlaneComponent::OnNewPlaneIEnumerator(Actor_NewPlane plane) {
  co_await NextFrame();
  if (PlaneIds::kWorldBosses.Contains(plane.PlaneId)) {
    co_await Seconds(kSecondsBeforeWorldBoss);
  }
  OnNewPlane(plane);
}

void PlaneComponent::OnNewPlane(const Actor_NewPlane& plane) {
  const bool isVipBoss = PlaneIds::kVipBosses.Contains(plane.PlaneId);
  // Checked after the wait, during which the battle may have ended or the same id may have
  // spawned. A VIP boss is also dropped while the user's IsShowBoss is off.
  if (!IsInBattle() || targets->Find(plane.ObjectId) ||
      (isVipBoss && !UserComponent::Instance()->IsShowBoss)) {
    return;
  }
  const Ref<Plane> target = targets->Spawn(plane);
  if (!target) {
    return;
  }
  ReportHitsOn(*target);
  if (isVipBoss) {
    BossSequences::SetUpVipBoss(*target);
  } else if (PlaneIds::kBonusPlanes.Contains(plane.PlaneId)) {
    BonusPlanes::OnShowPlaneIn(plane.PlaneId);
  }
}

// Whichever target the server removes, a boss round ends with it.
void PlaneComponent::OnPlaneOutOrDie(const Actor_PlaneOutOrDie& push) {
  // An id that is not on the field changes nothing, not even a running round.
  if (const Ref<Plane> target = targets->Find(push.ObjectId)) {
    targets->Remove(target);
    BossSequences::EndRound();
  }
}

void PlaneComponent::OnPlaneClear(const Actor_PlaneClear&) {
  if (IsInBattle()) {
    targets->RushOut();
  }
}

void PlaneComponent::OnBattleEnd() {
  schedule->ClearGroup();
  for (const Ref<Plane>& target : targets->All()) {
    targets->Remove(target);
  }
  // Asked ahead of Reset, while the state of the round still stands.
  if (WorldBossComponent::Instance()->IsInBoss) {
    BossSequences::EndRound();
  }
  WorldBossComponent::Instance()->Reset();
}

}  // namespace ZoHotfix
