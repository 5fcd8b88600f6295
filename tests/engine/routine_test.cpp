/*
 * Runs routines frame by frame and compares the frame numbers they write down with those at which
 * each wait should end. Worker's routines are building blocks: Then wraps another routine and
 * records the frame in which it goes on, so nesting, failure and stopping can be read from one
 * list. A routine does nothing until Start, which runs it to its first wait. While it lives it
 * holds its worker, which the ownership checks rely on.
 */
#include "engine/routine/routine.h"

#include "engine/clock.h"
#include "engine/frame.h"
#include "engine/kit/global.h"
#include "support/engine_test.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using RoutineTest = Testing::EngineTest;

// A job on a worker, which has ended by the time it is awaited or only ends in a later frame.
struct Job {
  // Asked when the job is awaited: true lets the routine go on without a wait. Otherwise IsDone is
  // asked in a later frame, and its constant true makes the wait exactly one frame long.
  bool IsDoneAtOnce() const { return isEndedAtOnce; }
  bool IsDone() const { return true; }
  int Result() const { return 7; }

  bool isEndedAtOnce;
};

struct Worker : Shared {
  Routine Tick(double interval) {
    while (true) {
      frames.push_back(Clock::FrameCount());
      co_await Seconds(interval);
    }
  }

  Routine Fail() {
    co_await NextFrame();
    throw std::runtime_error("jammed");
  }

  Routine Then(Routine first) {
    co_await std::move(first);
    frames.push_back(Clock::FrameCount());
  }

  Routine Skip(int count) {
    for (int i = 0; i < count; ++i) {
      co_await NextFrame();
    }
  }

  Routine TwoJobs(bool isEndedAtOnce) {
    for (int i = 0; i < 2; ++i) {
      results.push_back(co_await Job{isEndedAtOnce});
      frames.push_back(Clock::FrameCount());
    }
  }

  Routine StopSelf() {
    // Start runs the routine before it returns, so without this wait Stop would be called on a
    // handle that has not been assigned yet.
    co_await NextFrame();
    handle.Stop();
    frames.push_back(Clock::FrameCount());
  }

  std::vector<int64_t> frames;
  std::vector<int> results;
  RoutineHandle handle;
};

TEST_F(RoutineTest, BeginsAtStartAndWaitsWholeFramesAtSixtyHertz) {
  const auto worker = MakeRef<Worker>();
  Routine ticking = worker->Tick(0.05);
  EXPECT_THAT(worker->frames, ElementsAre());
  Start(std::move(ticking));
  // Three frames of 1/60 s make up the 0.05 s interval, so the ticks fall on 0, 3, 6 and 9. A
  // rounding error that cost one more frame would shift the list.
  for (int i = 0; i < 9; ++i) {
    RunFrame(1.0 / 60);
  }
  EXPECT_THAT(worker->frames, ElementsAre(0, 3, 6, 9));
}

TEST_F(RoutineTest, NoWaitEndsInTheFrameThatBeganIt) {
  const auto worker = MakeRef<Worker>();
  EveryFrame(FramePhase::Update, [&] {
    if (Clock::FrameCount() == 1) {
      // Started within frame 1 with an interval of zero, the routine must still wait for frame 2
      // rather than tick again in the same frame or loop forever.
      Start(worker->Tick(0));
    }
  });
  RunFrames(3);
  EXPECT_THAT(worker->frames, ElementsAre(1, 2, 3));
}

TEST_F(RoutineTest, GoesOnAsSoonAsANestedRoutineEnds) {
  const auto worker = MakeRef<Worker>();
  // Skip(0) ends without waiting, so this records frame 0 inside Start. In the next line both Then
  // layers go on in frame 2, as soon as Skip(2) ends, with no frame lost per layer.
  Start(worker->Then(worker->Skip(0)));
  const RoutineHandle outer = Start(worker->Then(worker->Then(worker->Skip(2))));
  RunFrames();
  EXPECT_TRUE(outer.IsRunning());
  RunFrames();
  EXPECT_FALSE(outer.IsRunning());
  EXPECT_THAT(worker->frames, ElementsAre(0, 2, 2));
}

// A run of steps that each hand a look at the disk to a worker, which answers at once, takes no
// frame for them; a step whose job has not ended waits as any other.
TEST_F(RoutineTest, AJobEndedWhenItIsAwaitedCostsNoFrame) {
  const auto quick = MakeRef<Worker>();
  const auto slow = MakeRef<Worker>();
  Start(quick->TwoJobs(true));
  Start(slow->TwoJobs(false));
  RunFrames(2);
  EXPECT_THAT(quick->frames, ElementsAre(0, 0));
  EXPECT_THAT(slow->frames, ElementsAre(1, 2));
  EXPECT_THAT(quick->results, ElementsAre(7, 7));
  EXPECT_THAT(slow->results, ElementsAre(7, 7));
}

TEST_F(RoutineTest, AnExceptionEndsOnlyItsOwnRoutine) {
  const auto worker = MakeRef<Worker>();
  // The exception leaves Fail in frame 1 and ends the Then around it too, which is why no 1 is
  // recorded. The other routine still reaches frame 2.
  const RoutineHandle failing = Start(worker->Then(worker->Fail()));
  Start(worker->Then(worker->Skip(2)));
  RunFrames(3);
  EXPECT_FALSE(failing.IsRunning());
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("jammed")));
  EXPECT_THAT(worker->frames, ElementsAre(2));
}

TEST_F(RoutineTest, CanBeStoppedFromInside) {
  const auto worker = MakeRef<Worker>();
  worker->handle = Start(worker->Then(worker->StopSelf()));
  RunFrames(3);
  // StopSelf runs on after its Stop and records frame 1, but the Then around it never goes on, or
  // a second entry would follow.
  EXPECT_THAT(worker->frames, ElementsAre(1));
  EXPECT_TRUE(worker.IsSoleOwner());
}

TEST_F(RoutineTest, HoldsItsObjectUntilStoppedOrTornDown) {
  const auto worker = MakeRef<Worker>();
  const RoutineHandle handle = Start(worker->Then(worker->Tick(1)));
  EXPECT_FALSE(worker.IsSoleOwner());
  handle.Stop();
  // Stop lets go of the worker at once, nested routine included, without a frame being run.
  EXPECT_TRUE(worker.IsSoleOwner());

  Start(worker->Then(worker->Tick(1)));
  Teardown();
  EXPECT_TRUE(worker.IsSoleOwner());
}

}  // namespace
}  // namespace Engine
