/*
 * Starts routines on behalf of the current instance and keeps their handles, so that all of them
 * stop when it is destroyed.
 */
#include "shell/model/routine_mgr.h"

namespace ZoModel {

RoutineHandle RoutineMgr::StartRoutine(Routine routine) {
  const Ref<RoutineMgr> manager = Ins();
  if (!manager) {
    return {};
  }
  const RoutineHandle handle = Start(std::move(routine));
  // Handles of ended routines are dropped at each start, which keeps the list short.
  std::erase_if(manager->running, [](const RoutineHandle& old) { return !old.IsRunning(); });
  manager->running.push_back(handle);
  return handle;
}

void RoutineMgr::StopAllRoutines() {
  if (const Ref<RoutineMgr> manager = Ins()) {
    manager->StopAll();
  }
}

void RoutineMgr::OnDestroy() {
  StopAll();
  ResignInstance();
}

void RoutineMgr::StopAll() {
  for (const RoutineHandle& handle : std::exchange(running, {})) {
    handle.Stop();
  }
}

}  // namespace ZoModel
