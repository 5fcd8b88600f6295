#include "engine/background/background.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "engine/console.h"
#include "engine/kit/global.h"
#include "support/engine_test.h"

namespace Engine {
namespace {

using namespace std::chrono_literals;

class BackgroundTest : public Testing::EngineTest {};

// A job's value reaches the game's thread at a frame's start, and what it throws reaches whoever
// reads it.
TEST_F(BackgroundTest, AJobsResultComesBackToTheGamesThreadAtAFrame) {
  const std::thread::id game = std::this_thread::get_id();
  std::thread::id worker;
  const Pending<std::string> made = Background::Run([&](std::stop_token) {
    worker = std::this_thread::get_id();
    return std::string("decoded");
  });
  std::vector<std::thread::id> heard;
  made.Then([&] { heard.push_back(std::this_thread::get_id()); });
  EXPECT_EQ(made.Get(), "decoded");
  EXPECT_NE(worker, game);
  EXPECT_TRUE(heard.empty()) << "nothing runs on the game's thread between frames";
  RunFrames();
  EXPECT_THAT(heard, testing::ElementsAre(game));

  const Pending<int> failing =
      Background::Run([](std::stop_token) -> int { throw std::runtime_error("damaged picture"); });
  EXPECT_THROW(failing.Get(), std::runtime_error);
}

// A job that blocks holds up neither the others nor a frame.
TEST_F(BackgroundTest, AJobThatBlocksHoldsUpNoOtherJob) {
  std::latch released(1);
  const Pending<void> blocked = Background::Run([&](std::stop_token) { released.wait(); });
  std::vector<Pending<int>> others;
  for (int i = 0; i < 4; ++i) {
    others.push_back(Background::Run([i](std::stop_token) { return i; }));
  }
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(others[i].Get(), i);
  }
  EXPECT_FALSE(blocked.IsReady());
  RunFrames();
  released.count_down();
  blocked.Get();
}

// Teardown asks a job to stop and waits for it: one that ends only when asked does end.
TEST_F(BackgroundTest, TeardownStopsAJobThatWaitsToBeAsked) {
  std::atomic<bool> hasEnded = false;
  std::latch started(1);
  Background::Run([&](const std::stop_token& stop) {
    started.count_down();
    while (!stop.stop_requested()) {
      std::this_thread::sleep_for(1ms);
    }
    hasEnded = true;
  });
  started.wait();
  Teardown();
  EXPECT_TRUE(hasEnded);
}

// A job blocked in a call that nothing can cut short does not keep the game from ending: it is
// left behind, and ends by itself later.
TEST_F(BackgroundTest, TeardownLeavesBehindAJobThatCannotBeStopped) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  std::promise<void> ended;
  std::latch started(1);
  Background::Run([&, reading = ends[0]](std::stop_token) {
    started.count_down();
    char byte = 0;
    EXPECT_EQ(read(reading, &byte, 1), 1);
    ended.set_value();
  });
  started.wait();
  const auto start = std::chrono::steady_clock::now();
  Teardown();
  // Well within the second in which the game must end, and far from for ever.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
  EXPECT_TRUE(std::ranges::any_of(log, [](const auto& entry) {
    return entry.text.find("did not stop in time") != std::string::npos;
  }));

  ASSERT_EQ(write(ends[1], "x", 1), 1);
  ended.get_future().wait();
  close(ends[0]);
  close(ends[1]);
}

// What a job left behind uses: a text of the process's statics, as the console's output and the
// draft prefix are. Made after the pause at the exit, so destroyed before it.
[[noreturn]] void EndWithAJobLeftBehindThatLogs() {
  // Where the end destroys the statics, this gives the job time to use what is gone.
  std::atexit([] { std::this_thread::sleep_for(300ms); });
  static const std::string kept(32, 'x');
  std::latch started(1);
  Background::Run([&](std::stop_token) {
    started.count_down();
    while (true) {
      Console::Info(kept);
      std::this_thread::sleep_for(1ms);
    }
  });
  started.wait();
  std::exit(EndProgram(0));
}

// A job that ignores its stop is left behind, and it logs on while the program ends: the end
// destroys nothing that it may use (the sanitizers would report the text freed under it).
TEST(BackgroundEndTest, AJobLeftBehindLogsOnWhileTheProgramEnds) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(EndWithAJobLeftBehindThatLogs(), testing::ExitedWithCode(0), "did not stop in time");
}

size_t ThreadsOfTheProcess() {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                                           std::filesystem::directory_iterator()));
}

// Workers that have been idle a while end, so that few are left for the exit to take down, and a
// later job still finds a thread.
TEST_F(BackgroundTest, IdleWorkersEndAndALaterJobStillRuns) {
  constexpr int kJobs = 8;
  const size_t before = ThreadsOfTheProcess();
  std::latch together(kJobs);
  std::vector<Pending<void>> jobs;
  for (int i = 0; i < kJobs; ++i) {
    jobs.push_back(Background::Run([&](std::stop_token) { together.arrive_and_wait(); }));
  }
  for (const Pending<void>& job : jobs) {
    job.Get();
  }
  EXPECT_GE(ThreadsOfTheProcess(), before + kJobs - 1);
  const auto giveUp = std::chrono::steady_clock::now() + 30s;
  while (ThreadsOfTheProcess() >= before + kJobs - 1 && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(100ms);
  }
  EXPECT_LT(ThreadsOfTheProcess(), before + kJobs - 1) << "no idle worker ended";
  EXPECT_EQ(Background::Run([](std::stop_token) { return 7; }).Get(), 7);
}

// A member of a team that throws is logged, and neither the team nor the process ends with it.
TEST_F(BackgroundTest, ATeamMemberThatThrowsIsLogged) {
  Background::Team team;
  std::latch began(1);
  ASSERT_TRUE(team.Add([&] {
    began.count_down();
    throw std::runtime_error("unreadable file");
  }));
  began.wait();
  team.Finish();
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("unreadable file")));
}

// A job that shares out work while teardown waits for it still ends, and its work is done.
TEST_F(BackgroundTest, AJobMayShareOutWorkDuringTeardown) {
  std::atomic<int> done = 0;
  std::latch started(1);
  Background::Run([&](const std::stop_token& stop) {
    started.count_down();
    while (!stop.stop_requested()) {
      std::this_thread::sleep_for(1ms);
    }
    Background::ForEach(100, 3, [&](size_t) { ++done; });
  });
  started.wait();
  Teardown();
  EXPECT_EQ(done, 100);
}

TEST_F(BackgroundTest, ALaneRunsItsJobsOneAtATimeInOrder) {
  Background::Lane lane;
  std::atomic<int> running = 0;
  std::vector<int> order;
  Pending<void> last;
  for (int i = 0; i < 20; ++i) {
    last = lane.Run([&, i](std::stop_token) {
      EXPECT_EQ(++running, 1);
      std::this_thread::sleep_for(100us);
      order.push_back(i);
      --running;
    });
  }
  last.Get();
  ASSERT_EQ(order.size(), 20U);
  EXPECT_TRUE(std::ranges::is_sorted(order));
}

// Where no thread can be had, a lane runs its job on the caller, or, made to wait, keeps it for the
// next job that finds a thread.
TEST_F(BackgroundTest, ALaneWithoutAThreadRunsHereOrWaits) {
  using WithoutThread = Background::Lane::WithoutThread;
  for (const WithoutThread without : {WithoutThread::RunHere, WithoutThread::Wait}) {
    Background::Lane lane(without);
    const std::thread::id caller = std::this_thread::get_id();
    std::thread::id ranOn;
    Background::Detail::RefuseThreads(true);
    const Pending<void> first =
        lane.Run([&](std::stop_token) { ranOn = std::this_thread::get_id(); });
    Background::Detail::RefuseThreads(false);
    if (without == WithoutThread::RunHere) {
      EXPECT_TRUE(first.IsReady());
      EXPECT_EQ(ranOn, caller);
      continue;
    }
    EXPECT_FALSE(first.WaitFor(50ms));
    EXPECT_TRUE(lane.Run([](std::stop_token) {}).WaitFor(10s));
    EXPECT_TRUE(first.IsReady());
    EXPECT_NE(ranOn, caller);
  }
}

// A lane whose jobs wait for a thread gets one when asked again, with no job queued after them;
// asked while threads are still refused, they go on waiting.
TEST_F(BackgroundTest, AWaitingLaneRunsItsJobsOnceResumed) {
  Background::Lane lane(Background::Lane::WithoutThread::Wait);
  Background::Detail::RefuseThreads(true);
  const Pending<void> job = lane.Run([](std::stop_token) {});
  lane.Resume();
  EXPECT_FALSE(job.WaitFor(50ms));
  Background::Detail::RefuseThreads(false);
  lane.Resume();
  EXPECT_TRUE(job.WaitFor(10s));
  lane.Resume();
}

TEST_F(BackgroundTest, ForEachCoversEveryIndexOnceAndRethrows) {
  std::vector<std::atomic<int>> calls(1000);
  Background::ForEach(calls.size(), 3, [&](size_t index) { ++calls[index]; });
  EXPECT_TRUE(std::ranges::all_of(calls, [](const std::atomic<int>& count) { return count == 1; }));

  EXPECT_THROW(Background::ForEach(10, 3,
                                   [](size_t index) {
                                     if (index == 7) {
                                       throw std::runtime_error("unreadable file");
                                     }
                                   }),
               std::runtime_error);
  Background::ForEach(0, 3, [](size_t) { FAIL(); });
}

}  // namespace
}  // namespace Engine
