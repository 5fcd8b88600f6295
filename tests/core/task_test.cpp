/*
 * Exercises tasks, their completion sources, timers, cancellation and posts between threads.
 * Walker's coroutines await a task or a delay and then record a step, so the list of steps shows
 * what resumed and in what order. A suspended flow keeps its Walker referenced, and the tests use
 * that count to see whether a flow still waits or was freed. Time moves only as a test runs frames
 * or waits.
 */
#include <thread>
#include <unordered_set>

#include "core/tasks/synchronization_context.h"
#include "core/tasks/task_helpers.h"
#include "core/tasks/timer_component.h"
#include "core/tasks/zo_cancellation_token_source.h"
#include "core_support/core_test.h"

namespace ZoModel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

struct Walker : Shared {
  ZoTask<int> Double(ZoTask<int> input) { co_return 2 * co_await input; }

  ZoVoid Record(ZoTask<int> input) { steps.push_back(co_await Double(input)); }

  ZoVoid RecordAfter(int64_t milliseconds, int step, CancellationToken token = {}) {
    co_await Delay(milliseconds, token);
    steps.push_back(step);
  }

  ZoVoid RecordTwice() {
    for (int step : {1, 2}) {
      co_await Delay(0);
      steps.push_back(step);
    }
  }

  std::vector<int> steps;
};

template <class Error>
ZoTask<> Throw(Error error) {
  throw error;
  // Never reached, but it makes this a coroutine, so the exception ends up in the task and not at
  // the caller.
  co_return;
}

class TaskTest : public Testing::CoreTest {
 protected:
  TaskTest() { StartLayers(); }

  // Each waiting flow holds its object.
  bool HasWaitingFlow() const { return !walker.IsSoleOwner(); }

  Ref<Walker> walker = MakeRef<Walker>();
};

TEST_F(TaskTest, AFlowResumesInsideTheCompletingCall) {
  walker->Record(ZoTask<int>::FromResult(1));
  const ZoTaskCompletionSource<int> source;
  walker->Record(source.Task());
  // The first task was complete, so 1 was doubled and recorded at once; the second flow is still
  // waiting.
  EXPECT_THAT(walker->steps, ElementsAre(2));
  EXPECT_EQ(source.Task().ToString(), "(Pending)");
  EXPECT_THROW(source.Task().GetResult(), NotSupportedError);

  // Resumes Double and then Record before it returns, so 42 is there without a frame.
  source.SetResult(21);
  EXPECT_THAT(walker->steps, ElementsAre(2, 42));
  EXPECT_FALSE(HasWaitingFlow());

  // The first result stays: a second one is refused by TrySetResult and throws from SetResult.
  EXPECT_FALSE(source.TrySetResult(5));
  EXPECT_THROW(source.SetResult(5), InvalidOperationError);
  EXPECT_EQ(source.Task().GetResult(), 21);
  EXPECT_EQ(ZoTask<>(source.Task()).ToString(), "()");
}

TEST_F(TaskTest, AFailureTravelsUpTheChainAndIsLoggedOnce) {
  const ZoTaskCompletionSource<int> source;
  walker->Record(source.Task());
  source.SetException(std::runtime_error("no route"));
  // The exception passes through Double into Record, where nobody awaits the flow, and only there
  // is it logged.
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("no route")));
  EXPECT_THROW(source.Task().GetResult(), std::runtime_error);
}

TEST_F(TaskTest, CancellationIsToldApartFromFailure) {
  EXPECT_EQ(Throw(std::runtime_error("x")).Status(), AwaiterStatus::Faulted);
  EXPECT_EQ(Throw(OperationCanceledError()).Status(), AwaiterStatus::Canceled);
  EXPECT_EQ(ZoTask<>::FromCanceled().Status(), AwaiterStatus::Canceled);
  EXPECT_THROW(ZoTask<>::FromCanceled().GetResult(), OperationCanceledError);
  // A token that was not cancelled gives a faulted task.
  EXPECT_EQ(ZoTask<>::FromCanceled(CancellationToken()).Status(), AwaiterStatus::Faulted);
}

TEST_F(TaskTest, DroppingTheLastSourceDestroysTheWholeChain) {
  std::optional<ZoTaskCompletionSource<int>> source(std::in_place);
  // Both copies complete the same task, so the flow has to wait until the last of them is gone.
  auto copy = source;
  const ZoTask<int> task = source->Task();
  walker->Record(task);

  source.reset();
  EXPECT_TRUE(HasWaitingFlow());
  copy.reset();
  EXPECT_FALSE(HasWaitingFlow());

  // With no source left nothing can complete the task, so a new waiter is freed at once while the
  // task stays pending.
  walker->Record(task);
  EXPECT_FALSE(HasWaitingFlow());
  EXPECT_EQ(task.Status(), AwaiterStatus::Pending);
  EXPECT_THAT(walker->steps, IsEmpty());
}

TEST_F(TaskTest, ATaskStaysTheSameKeyWhenItCompletes) {
  const ZoTaskCompletionSource<int> source;
  const std::unordered_set<ZoTask<int>> tasks{source.Task(), CompletedTasks::One()};
  // Completing must not change the hash, or the set could no longer find its own element.
  source.SetResult(1);
  EXPECT_TRUE(tasks.contains(source.Task()));
  EXPECT_TRUE(tasks.contains(ZoTask<int>::FromResult(1)));
  EXPECT_FALSE(tasks.contains(CompletedTasks::Zero()));
}

TEST_F(TaskTest, ASecondWaiterReplacesTheFirst) {
  const ZoTaskCompletionSource<int> source;
  walker->Record(source.Task());
  bool continued = false;
  source.Task().OnCompleted([&] { continued = true; });
  // A task has room for one waiter, so the new callback pushes out Record's flow, which is freed
  // without recording.
  EXPECT_FALSE(HasWaitingFlow());
  source.SetResult(1);
  EXPECT_TRUE(continued);
}

TEST_F(TaskTest, TeardownFreesAFlowThatHoldsItsOwnSource) {
  // The walker is a parameter, which the coroutine copies into its frame; a capture would die with
  // the lambda at the end of the statement. The frame also owns the source it awaits, so no
  // dropped reference can end this flow.
  [](Ref<Walker>) -> ZoVoid {
    const ZoTaskCompletionSource<> source;
    co_await source.Task();
  }(walker);
  walker->RecordAfter(1000, 1);
  Teardown();
  EXPECT_FALSE(HasWaitingFlow());
}

TEST_F(TaskTest, TimersFireByDueTimeAndThenInOrderOfCreation) {
  walker->RecordAfter(25, 3);
  walker->RecordAfter(21, 1);
  walker->RecordAfter(21, 2);
  walker->RecordAfter(40, 4);
  // Adding this to the current time would overflow, and a due time wrapped into the past would
  // fire early.
  walker->RecordAfter(std::numeric_limits<int64_t>::max(), 5);
  // Two frames fall short of 21 ms, three reach 25 but not 40, and the fourth reaches 40.
  RunFrames(2);
  EXPECT_THAT(walker->steps, IsEmpty());
  RunFrames();
  EXPECT_THAT(walker->steps, ElementsAre(1, 2, 3));
  RunFrames();
  EXPECT_THAT(walker->steps, ElementsAre(1, 2, 3, 4));
}

TEST_F(TaskTest, AWaitBegunInAPassEndsInALaterOne) {
  walker->RecordTwice();
  EXPECT_THAT(walker->steps, IsEmpty());
  // The second zero wait begins inside this pass and is left for the next, so a loop of such waits
  // can't hold up a frame.
  RunFrames();
  EXPECT_THAT(walker->steps, ElementsAre(1));
  RunFrames();
  EXPECT_THAT(walker->steps, ElementsAre(1, 2));
}

TEST_F(TaskTest, ACancelledWaitNeverResumesAndItsFlowIsFreed) {
  const CancellationTokenSource source;
  walker->RecordAfter(10, 1, source.Token());
  source.Cancel();
  // The token is already cancelled, so this wait ends as it begins.
  walker->RecordAfter(10, 2, source.Token());
  EXPECT_FALSE(HasWaitingFlow());

  walker->RecordAfter(10, 3);
  // Removing the timer frees the flows that wait on it.
  Game::Scene()->RemoveComponent<TimerComponent>();
  EXPECT_FALSE(HasWaitingFlow());
  RunFrames(2);
  EXPECT_THAT(walker->steps, IsEmpty());
}

TEST_F(TaskTest, ATokenSourceCancelsAfterItsDelayUnlessDisposed) {
  const auto cancelling = ComponentFactory::Create<ZoCancellationTokenSource>(Pooled::No, 500);
  const auto disposed = ComponentFactory::Create<ZoCancellationTokenSource>(Pooled::Yes, 500);
  walker->RecordAfter(1000, 1, cancelling->Token());
  walker->RecordAfter(1000, 2, disposed->Token());
  // Disposed before its 500 ms are over, it never cancels its token, so step 2 is recorded at 1000
  // ms. The other source cancels step 1 at 500 ms and disposes itself.
  disposed->Dispose();

  Wait(0.49);
  EXPECT_FALSE(cancelling->IsDisposed());
  Wait(0.01);
  EXPECT_TRUE(cancelling->IsDisposed());
  Wait(1);
  EXPECT_THAT(walker->steps, ElementsAre(2));
}

TEST_F(TaskTest, AWorkersPostsRunInOrderAtTheNextFrame) {
  const auto context = OneThreadSynchronizationContext::Instance();
  std::vector<int> steps;
  std::thread([&] {
    context->Post([&] { steps.push_back(2); });
    context->Post([] { throw std::runtime_error("posted"); });
    context->Post([&] { steps.push_back(3); });
    context->Post([&] { steps.push_back(4); });
  }).join();
  context->Post([&] { steps.push_back(1); });
  EXPECT_THAT(steps, ElementsAre(1));

  RunFrames();
  // The throwing post ends this frame's run; 3 and 4 stay queued for the next.
  EXPECT_THAT(steps, ElementsAre(1, 2));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("posted")));
  RunFrames();
  EXPECT_THAT(steps, ElementsAre(1, 2, 3, 4));
}

}  // namespace
}  // namespace ZoModel
