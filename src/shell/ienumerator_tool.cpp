/*
 * Queues work from static calls in one global Scheduler and carries it out in OnFrame. A pass goes
 * in a fixed order: the stop of everything, single stops, starts, all immediate actions, and then
 * one ordinary action. Ids come from a counter when a routine is queued, but an id can be stopped
 * only once a pass has moved its routine into started.
 */
#include "shell/ienumerator_tool.h"

#include <map>
#include <queue>

#include "core/kw_debug.h"
#include "core/text/format.h"
#include "engine/console.h"
#include "engine/kit/global.h"
#include "engine/routine/run_after.h"

namespace KwFramework {

namespace {

struct ActionTask {
  void Run() const {
    // When the action throws, its callback is not called.
    willDoAction();
    callBackAction();
  }

  Action willDoAction;
  Action callBackAction;
};

// What is taken has left its queue before it runs, so it may queue more work, or throw.
template <class T>
T TakeNext(std::queue<T>& queue) {
  T next = std::move(queue.front());
  queue.pop();
  return next;
}

struct Scheduler {
  void StopEverything() const {
    // The entries stay in the map, so a later Stop for one of these ids still finds it and logs no
    // error.
    for (const auto& [id, handle] : started) {
      handle.Stop();
    }
  }

  void Stop(int id) {
    if (const auto entry = started.extract(id)) {
      entry.mapped().Stop();
    } else {
      Console::Error(Format("此id协程不存在,无法停止:{0}", id));
    }
  }

  int counter = 0;
  std::queue<std::pair<int, Routine>> toStart;
  // A routine that has finished keeps its entry until it is stopped.
  std::map<int, RoutineHandle> started;
  std::queue<int> toStop;
  bool isStopAllRoutine = false;
  std::queue<ActionTask> actionTaskQueue;
  std::queue<ActionTask> actionTaskQueueImmediately;
};

}  // namespace

int IEnumeratorTool::StartRoutine(Routine routine) {
  auto& scheduler = Global<Scheduler>();
  scheduler.toStart.emplace(++scheduler.counter, std::move(routine));
  return scheduler.counter;
}

void IEnumeratorTool::StopRoutine(int id) {
  Global<Scheduler>().toStop.push(id);
}

void IEnumeratorTool::StopAllRoutine() {
  Global<Scheduler>().isStopAllRoutine = true;
}

void IEnumeratorTool::WaitingForExec(double seconds, Action action) {
  // The id is not passed on, so a delayed action cannot be stopped singly, only together with all
  // the others.
  StartRoutine(RunAfter(seconds, std::move(action)));
}

void IEnumeratorTool::ExecAction(Action action, Action callBack) {
  Global<Scheduler>().actionTaskQueue.push({std::move(action), std::move(callBack)});
}

void IEnumeratorTool::ExecActionImmediately(Action action, Action callBack) {
  Global<Scheduler>().actionTaskQueueImmediately.push({std::move(action), std::move(callBack)});
}

void IEnumeratorTool::OnFrame() {
  auto& scheduler = Global<Scheduler>();
  // Cleared before the stops run. Routines still in toStart are not affected and begin further
  // down in this same pass.
  if (std::exchange(scheduler.isStopAllRoutine, false)) {
    KwDebug::Log("停止所有携程");
    scheduler.StopEverything();
  }
  while (!scheduler.toStop.empty()) {
    scheduler.Stop(TakeNext(scheduler.toStop));
  }
  while (!scheduler.toStart.empty()) {
    auto [id, routine] = TakeNext(scheduler.toStart);
    scheduler.started[id] = Start(std::move(routine));
  }
  // The queue is tested again after each task, so an immediate action that queues another sees it
  // run in this pass. One that always queues itself again would never let the frame end.
  while (!scheduler.actionTaskQueueImmediately.empty()) {
    TakeNext(scheduler.actionTaskQueueImmediately).Run();
  }
  if (!scheduler.actionTaskQueue.empty()) {
    TakeNext(scheduler.actionTaskQueue).Run();
  }
}

void IEnumeratorTool::OnDestroy() {
  // Reaches only routines that have begun; the queues keep what they hold.
  Global<Scheduler>().StopEverything();
}

}  // namespace KwFramework
