// Lets code that is no behaviour start routines at once, as long as the scene carries one of these.
#pragma once

#include <vector>

#include "core/namespaces.h"
#include "engine/kit/global.h"
#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"

namespace ZoModel {

class RoutineMgr : public Behaviour, public HasInstance<RoutineMgr> {
 public:
  static Ref<RoutineMgr> Ins() { return Instance(); }

  // Without an instance it runs nothing, and the handle is empty.
  static RoutineHandle StartRoutine(Routine routine);
  static void StopRoutine(const RoutineHandle& handle) { handle.Stop(); }
  static void StopAllRoutines();

 private:
  void OnWake() override { BecomeInstance(); }
  void OnDestroy() override;
  void StopAll();

  std::vector<RoutineHandle> running;
};

}  // namespace ZoModel
