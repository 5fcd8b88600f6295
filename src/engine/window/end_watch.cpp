#include "engine/window/end_watch.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/console.h"

namespace Engine::EndWatch {
namespace {

using Clock = std::chrono::steady_clock;

constinit std::atomic<bool> isWatching = false;
constinit std::atomic<bool> isAsked = false;
// Written once a signal asks; never read, so it stays readable.
constinit std::atomic<int> askedReading = -1;
constinit std::atomic<int> askedWriting = -1;

// Made once and never destroyed: the watchdog may end the process while the game's thread is
// destroying the statics.
struct Watchdog {
  std::mutex mutex;
  std::condition_variable started;
  bool isStarted = false;
  bool isStoodDown = false;
  // While the signal thread writes its line, and once the watchdog has begun to end the process:
  // the stand-down waits, so that neither logs while `exit` destroys the console.
  bool isLogging = false;
  bool isEnding = false;
  // The ask, from which the end's deadline and the watchdog's are counted.
  Clock::time_point asked;
  int status = kStatusAfterClose;
};

Watchdog& TheWatchdog() {
  static Watchdog* const watchdog = new Watchdog();
  return *watchdog;
}

// Those that the program was started to ignore (nohup's SIGHUP, a shell's SIGINT for a job in the
// background) stay ignored: blocked, they would be kept for the thread that takes them.
sigset_t EndSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    struct sigaction action{};
    if (sigaction(signal, nullptr, &action) == 0 && action.sa_handler != SIG_IGN) {
      sigaddset(&signals, signal);
    }
  }
  return signals;
}

void StartWith(int status, Clock::time_point asked) {
  Watchdog& watchdog = TheWatchdog();
  const std::scoped_lock lock(watchdog.mutex);
  if (!std::exchange(watchdog.isStarted, true)) {
    watchdog.asked = std::min(asked, Clock::now());
    watchdog.status = status;
    watchdog.started.notify_all();
  }
}

// A log on a stalled disk (or a job left behind that holds the log while it waits for that disk)
// holds the end no longer than its patience. What the game logged before goes out with it. The
// one bound is the console's own, so that a line that reaches the sink in time is not cut by a
// second clock of the watchdog's.
void WriteTheLastLine() {
  // An error, which the log's bound never lets go.
  Console::WriteWithin(LogLevel::Error,
                       fmt::format("the game did not end within {} ms of being asked; it ends now",
                                   kPatience.count()),
                       kLogPatience);
  std::fflush(nullptr);
}

void GuardTheEnd() {
  Watchdog& watchdog = TheWatchdog();
  std::unique_lock lock(watchdog.mutex);
  watchdog.started.wait(lock, [&] { return watchdog.isStarted || watchdog.isStoodDown; });
  const Clock::time_point deadline = watchdog.asked + kPatience;
  while (!watchdog.isStoodDown && Clock::now() < deadline) {
    watchdog.started.wait_until(lock, deadline);
  }
  if (watchdog.isStoodDown) {
    return;
  }
  watchdog.isEnding = true;
  const int status = watchdog.status;
  lock.unlock();
  WriteTheLastLine();
  std::_Exit(status);
}

// Whether the signal's line is to be written: not once the game has stood down (its statics may
// be going by then). It is marked before the ask, so that a game that sees the ask and ends at
// once waits for it (`AwaitTheSignalsLine`) and keeps its cause in the log.
bool WillLogTheSignal() {
  Watchdog& watchdog = TheWatchdog();
  const std::scoped_lock lock(watchdog.mutex);
  if (watchdog.isStoodDown) {
    return false;
  }
  watchdog.isLogging = true;
  return true;
}

void LogTheSignal(int signal) {
  Console::Info(fmt::format("SIG{}: the game ends", sigabbrev_np(signal)));
  Watchdog& watchdog = TheWatchdog();
  const std::scoped_lock lock(watchdog.mutex);
  watchdog.isLogging = false;
  watchdog.started.notify_all();
}

[[noreturn]] void TakeSignals(sigset_t signals) {
  while (true) {
    siginfo_t info{};
    const int signal = sigwaitinfo(&signals, &info);
    if (signal < 0) {
      continue;
    }
    const Clock::time_point asked = Clock::now();
    // The watchdog and the ask, which wait for nothing, before the line, which may wait for a
    // stalled log: the game's thread sees the ask all the same, and its own last line may come
    // before this one.
    const bool willLog = WillLogTheSignal();
    constexpr int kSignalledStatus = 128;
    StartWith(kSignalledStatus + signal, asked);
    isAsked = true;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(askedWriting, &byte, 1);
    if (willLog) {
      LogTheSignal(signal);
    }
  }
}

}  // namespace

void WatchSignals() {
  const sigset_t signals = EndSignals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  TheWatchdog();
  if (int asked[2]; pipe2(asked, O_CLOEXEC) == 0) {
    askedReading = asked[0];
    askedWriting = asked[1];
  }
  isWatching = true;
  std::thread(GuardTheEnd).detach();
  std::thread(TakeSignals, signals).detach();
}

void AwaitTheSignalsLine() {
  if (!isWatching) {
    return;
  }
  Watchdog& watchdog = TheWatchdog();
  std::unique_lock lock(watchdog.mutex);
  watchdog.started.wait(lock, [&] { return !watchdog.isLogging; });
}

void StandDown() {
  if (!isWatching) {
    return;
  }
  Watchdog& watchdog = TheWatchdog();
  std::unique_lock lock(watchdog.mutex);
  // Where the watchdog has begun to end the process, this waits for that end (`kLogPatience` at
  // most); the watchdog goes on meanwhile, should the signal's line be held by a stalled log.
  watchdog.started.wait(lock, [&] { return !watchdog.isLogging && !watchdog.isEnding; });
  watchdog.isStoodDown = true;
  watchdog.started.notify_all();
}

void Start(Clock::time_point asked) {
  if (isWatching) {
    StartWith(kStatusAfterClose, asked);
  }
}

std::chrono::milliseconds Within(std::chrono::milliseconds patience,
                                 std::chrono::milliseconds kept) {
  if (!isWatching) {
    return patience;
  }
  Watchdog& watchdog = TheWatchdog();
  Clock::time_point giveUp;
  {
    const std::scoped_lock lock(watchdog.mutex);
    if (!watchdog.isStarted) {
      return patience;
    }
    giveUp = watchdog.asked + kEndPatience - kept;
  }
  const auto left = std::chrono::floor<std::chrono::milliseconds>(giveUp - Clock::now());
  return std::clamp(left, std::chrono::milliseconds(0), patience);
}

bool IsAskedToQuit() {
  return isAsked;
}

int AskedToQuitDescriptor() {
  return askedReading;
}

}  // namespace Engine::EndWatch
