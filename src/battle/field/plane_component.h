// The battle's targets. It takes the server's pushes to the schedule, the live targets, the
// verdicts and the bonus planes, and is the one door to them for the HUD.
#pragma once

#include "core/components/component.h"
#include "engine/routine/routine.h"
#include "proto/fwd.h"

namespace ZoHotfix {

class BonusPlanes;
class PlaneSchedule;
class Targets;
class Verdicts;

class PlaneComponent : public Component, public HasInstance<PlaneComponent> {
 public:
  static constexpr int kEveryLevel = 999'999;

  void Awake();

  // Blows up every target of that level or less.
  void ClearAllPlane(int level);
  // Forgets the planes that have not entered yet.
  void ClearGroup();
  // The freeze. Where two overlap, the first to end thaws everything.
  void StartBingDong(int seconds);

  const Targets& LiveTargets() const { return *targets; }

 private:
  void Release(const Actor_NewPlane& plane);
  Routine OnNewPlaneIEnumerator(Actor_NewPlane plane);
  void OnNewPlane(const Actor_NewPlane& plane);
  void OnPlaneOutOrDie(const Actor_PlaneOutOrDie& push);
  void OnPlaneClear(const Actor_PlaneClear& push);
  void OnEndBingDong();
  void OnBattleEnd();

  Ref<Targets> targets;
  Ref<PlaneSchedule> schedule;
  Ref<Verdicts> verdicts;
  Ref<BonusPlanes> bonusPlanes;
};

}  // namespace ZoHotfix
