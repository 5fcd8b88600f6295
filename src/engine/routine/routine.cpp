/*
 * Runs coroutines in steps: Start takes one to its first wait, and a pass in each frame resumes
 * those whose wait is over. A run keeps its root routine and a handle to the innermost frame;
 * awaiting a routine makes its frame the innermost, and finishing goes back through `caller`. Step
 * keeps resuming until a frame sets `pause` or the run has ended.
 */
#include "engine/routine/routine.h"

#include <vector>

#include "engine/clock.h"
#include "engine/console.h"
#include "engine/frame.h"
#include "engine/kit/global.h"

namespace Engine {

// A started routine, with the routines that it is awaiting.
struct RoutineRun {
  explicit RoutineRun(Routine routine) : root(std::move(routine)) { Enter(root.frame); }

  void Enter(std::coroutine_handle<Routine::Promise> frame) {
    frame.promise().run = this;
    // The root gets an empty caller, by which Leave knows that the whole run is done.
    frame.promise().caller = std::exchange(innermost, frame);
  }

  bool IsDue() const {
    // NextFrame is done whenever it is asked, so it is the frame number that makes it wait: paused
    // in frame 10, it is due in frame 11.
    return !ended && pause && Clock::FrameCount() > pausedInFrame && pause->IsDone();
  }

  void Step() {
    stepping = true;
    pause = nullptr;
    // Entering or leaving an inner routine sets no pause, so the loop goes straight on and the
    // call costs no frame.
    while (!pause && !ended) {
      innermost.resume();
      if (innermost.done()) {
        Leave();
      }
    }
    stepping = false;
    pausedInFrame = Clock::FrameCount();
    if (ended) {
      End();
    }
  }

  void Leave() {
    const Routine::Promise& finished = innermost.promise();
    innermost = finished.caller;
    ended = ended || !innermost;
    // While a caller is still to go on, the error is left for await_resume to throw there.
    if (ended && finished.error) {
      Console::Exception(finished.error);
    }
  }

  void End() {
    ended = true;
    // A coroutine's frame must not be destroyed while it runs. A routine that stops itself just
    // sets `ended`, and Step calls End again once the frame is suspended.
    if (!stepping) {
      const Routine dropped = std::move(root);
    }
  }

  Routine root;
  std::coroutine_handle<Routine::Promise> innermost;
  // Lives in the innermost frame.
  const Routine::Promise::Pause* pause = nullptr;
  int64_t pausedInFrame = 0;
  bool stepping = false;
  bool ended = false;
};

namespace {

struct Routines {
  Routines() {
    EveryFrame(FramePhase::Routines, [this] { StepThoseDue(); });
  }

  void StepThoseDue() {
    // By index: a step may start routines.
    for (size_t i = 0; i < runs.size(); ++i) {
      // The reference is to the run, not to its slot, so it holds when a step makes the vector
      // grow.
      if (RoutineRun& run = *runs[i]; run.IsDue()) {
        run.Step();
      }
    }
    std::erase_if(runs, [](const Ref<RoutineRun>& run) { return run->ended; });
  }

  std::vector<Ref<RoutineRun>> runs;
};

}  // namespace

Seconds::Seconds(double seconds) : due(Clock::Time() + seconds) {}

bool Seconds::IsDone() const {
  return Clock::HasReached(Clock::Time(), due);
}

void Routine::Promise::Pause::await_suspend(std::coroutine_handle<Promise> waiting) const {
  waiting.promise().run->pause = this;
}

void Routine::Promise::Call::await_suspend(std::coroutine_handle<Promise> outer) const {
  outer.promise().run->Enter(inner.frame);
}

void Routine::Promise::Call::await_resume() const {
  // Awaiting an empty routine does not suspend, and there is no frame to look into.
  if (inner && inner.frame.promise().error) {
    std::rethrow_exception(inner.frame.promise().error);
  }
}

bool RoutineHandle::IsRunning() const {
  const Ref<RoutineRun> held = run.Lock();
  return held && !held->ended;
}

void RoutineHandle::Stop() const {
  if (const Ref<RoutineRun> held = run.Lock()) {
    held->End();
  }
}

RoutineHandle Start(Routine routine) {
  if (!routine) {
    return {};
  }
  const auto run = MakeRef<RoutineRun>(std::move(routine));
  Global<Routines>().runs.push_back(run);
  run->Step();
  return RoutineHandle(run);
}

}  // namespace Engine
