// The main-thread scheduler: routines under numeric ids, delayed actions and queued actions. Work
// may be queued before the behaviour exists, and begins with its next frame pass.
#pragma once

#include "core/namespaces.h"
#include "engine/kit/callback.h"
#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"

namespace KwFramework {

class IEnumeratorTool : public Behaviour {
 public:
  // Ids count from 1.
  static int StartRoutine(Routine routine);
  // Stops come before starts, so a routine that has not begun yet cannot be stopped.
  static void StopRoutine(int id);
  static void StopAllRoutine();

  static void WaitingForExec(double seconds, Action action);

  // One of these runs in each frame pass.
  static void ExecAction(Action action, Action callBack = {});
  // All of these run in the next frame pass.
  static void ExecActionImmediately(Action action, Action callBack = {});

 private:
  void OnFrame() override;
  void OnDestroy() override;
};

}  // namespace KwFramework
