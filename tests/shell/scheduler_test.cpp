/*
 * Checks in which frame queued routines and actions run, by having each append a mark to one
 * shared string. Tests queue work through static calls, run frames and compare the marks.
 */
#include "engine/scene/node.h"
#include "shell/ienumerator_tool.h"
#include "support/engine_test.h"

namespace KwFramework {
namespace {

using testing::ElementsAre;

Routine Tick(Ref<std::string> trace, char mark) {
  while (true) {
    *trace += mark;
    co_await NextFrame();
  }
}

class SchedulerTest : public Testing::EngineTest {
 protected:
  Action Mark(char mark) {
    return [this, mark] { *trace += mark; };
  }

  std::string NextFrameRuns() {
    trace->clear();
    RunFrames();
    return *trace;
  }

  Ref<std::string> trace = MakeRef<std::string>();
  Ref<IEnumeratorTool> tool = Node::Create("KwFrame").Add<IEnumeratorTool>();
};

TEST_F(SchedulerTest, RoutinesBeginInTheNextPassAndStopByTheirIds) {
  EXPECT_EQ(IEnumeratorTool::StartRoutine(Tick(trace, 'a')), 1);
  const int second = IEnumeratorTool::StartRoutine(Tick(trace, 'b'));
  EXPECT_EQ(*trace, "");
  EXPECT_EQ(NextFrameRuns(), "ab");

  IEnumeratorTool::StopRoutine(second);
  IEnumeratorTool::StopRoutine(second);
  EXPECT_EQ(NextFrameRuns(), "a");
  EXPECT_THAT(TakeErrors(), ElementsAre("此id协程不存在,无法停止:2"));

  // c has not begun when everything is stopped, so it still runs in the next pass, while a,
  // already running, ends.
  IEnumeratorTool::StartRoutine(Tick(trace, 'c'));
  IEnumeratorTool::StopAllRoutine();
  EXPECT_EQ(NextFrameRuns(), "c");
}

TEST_F(SchedulerTest, QueuedActionsRunOneAFrameAndImmediateOnesAllAtOnce) {
  IEnumeratorTool::ExecAction(Mark('1'), Mark('!'));
  IEnumeratorTool::ExecAction(Mark('2'));
  // b is queued while the pass runs yet still belongs to it, ahead of queued action 1.
  IEnumeratorTool::ExecActionImmediately(
      [this] { IEnumeratorTool::ExecActionImmediately(Mark('b')); }, Mark('a'));
  EXPECT_EQ(NextFrameRuns(), "ab1!");
  EXPECT_EQ(NextFrameRuns(), "2");

  // The throw ends that frame's pass: c stays queued and runs a frame later.
  IEnumeratorTool::ExecActionImmediately([] { throw std::runtime_error("broken"); });
  IEnumeratorTool::ExecActionImmediately(Mark('c'));
  EXPECT_EQ(NextFrameRuns(), "");
  EXPECT_EQ(TakeErrors().size(), 1);
  EXPECT_EQ(NextFrameRuns(), "c");
}

TEST_F(SchedulerTest, ADelayCountsFromThePassThatStartsIt) {
  IEnumeratorTool::WaitingForExec(0.5, Mark('x'));
  // Half a second passes, but the delay began only with the first pass, so x is due one pass
  // later.
  Wait(0.5);
  EXPECT_EQ(*trace, "");
  EXPECT_EQ(NextFrameRuns(), "x");
}

}  // namespace
}  // namespace KwFramework
