#include "engine/background/background.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/background/awaited_disk.h"
#include "engine/console.h"
#include "engine/frame.h"
#include "engine/kit/global.h"
#include "engine/window/end_watch.h"

namespace Engine::Background {
namespace {

// How long teardown waits for the jobs that have been asked to stop, where the end's deadline
// leaves that much: far longer than the last writes take to reach the disk. A job that is still
// running then (blocked in a call that nothing can cut short, or deaf to its stop) is left behind
// with its thread, and the process ends without destroying its statics, which that job may still
// use (`EndProgram`), so that the game always ends within a second of the player's asking.
constexpr auto kTeardownPatience = std::chrono::milliseconds(500);

// A worker idle this long ends, and the next job that finds none idle makes one again: the start
// takes many at once (the decoders), and each thread that is left costs the exit on a busy machine,
// where each must be given the processor to end.
constexpr auto kIdleLife = std::chrono::seconds(3);

// Each stake that holds something names it; the jobs beyond them are counted.
void SayWhatIsLost(size_t jobsLeft) {
  const std::vector<std::string> lost = AtStake::SayAll();
  for (const std::string& what : lost) {
    Console::Warning(what + ": its job did not end in time, and the game ends without it");
  }
  if (jobsLeft > lost.size()) {
    Console::Warning("a background job did not stop in time; the game ends without it");
  }
}

// The worker threads and their queue, made as jobs come and kept until teardown. Each thread holds
// them, so a thread left behind at teardown has what it uses, and the jobs that its job gives go
// to them too.
class Threads : public std::enable_shared_from_this<Threads> {
 public:
  // The ones that run the calling thread, if it is a worker.
  static Threads* OfThisThread() { return own; }

  bool Start(Detail::Job job) {
    std::unique_lock lock(mutex);
    jobs.push_back(std::move(job));
    // Once teardown has begun, the threads that are left take it.
    if (jobs.size() <= idle || threads.size() >= kMostThreads || isEnding) {
      lock.unlock();
      hasJob.notify_one();
      return true;
    }
    try {
      threads.emplace_back([held = shared_from_this()] { held->Work(); });
      ++running;
      return true;
    } catch (const std::system_error&) {
      // The threads that there are take it in turn; without any, nobody would.
      if (threads.empty()) {
        jobs.pop_back();
        return false;
      }
      return true;
    }
  }

  // Every job given before or during the stop still runs, told to stop: a job that keeps
  // something of the player's ends by keeping it. No thread is added meanwhile. The threads whose
  // jobs have not ended within the patience are left behind.
  void End() {
    stopping.request_stop();
    std::unique_lock lock(mutex);
    isEnding = true;
    hasJob.notify_all();
    const bool isEnded =
        threadEnded.wait_for(lock, EndWatch::Within(kTeardownPatience, EndWatch::kLogShare),
                             [this] { return running == 0; });
    const size_t left = running;
    std::vector<std::thread> leaving = std::move(threads);
    lock.unlock();
    if (!isEnded) {
      LeaveBehind();
      SayWhatIsLost(left);
    }
    for (std::thread& thread : leaving) {
      if (isEnded) {
        thread.join();
      } else {
        thread.detach();
      }
    }
  }

 private:
  void Work() {
    own = this;
    std::unique_lock lock(mutex);
    while (true) {
      ++idle;
      const bool isCalled =
          hasJob.wait_for(lock, kIdleLife, [this] { return !jobs.empty() || isEnding; });
      --idle;
      if (!isCalled) {
        Retire();
        break;
      }
      if (jobs.empty()) {
        break;
      }
      Detail::Job job = std::move(jobs.front());
      jobs.pop_front();
      lock.unlock();
      job(stopping.get_token());
      job = nullptr;
      lock.lock();
    }
    --running;
    threadEnded.notify_all();
  }

  // Under the lock: the thread is no longer the pool's to join.
  void Retire() {
    const auto mine = std::ranges::find(threads, std::this_thread::get_id(), &std::thread::get_id);
    if (mine != threads.end()) {
      mine->detach();
      threads.erase(mine);
    }
  }

  static thread_local inline Threads* own = nullptr;

  std::mutex mutex;
  std::condition_variable hasJob;
  std::condition_variable threadEnded;
  std::deque<Detail::Job> jobs;
  size_t idle = 0;
  size_t running = 0;
  bool isEnding = false;
  std::stop_source stopping;
  std::vector<std::thread> threads;
};

// The game's threads, ended by teardown.
class Workers {
 public:
  Workers() { current.store(threads.get()); }
  Workers(const Workers&) = delete;
  ~Workers() {
    threads->End();
    current.store(nullptr);
  }

  // A worker's own; from the game's thread, the one made there, which another thread also finds
  // once it is made.
  static Threads& Get() {
    if (Threads* const own = Threads::OfThisThread()) {
      return *own;
    }
    Threads* const made = current.load();
    return made ? *made : *Global<Workers>().threads;
  }

 private:
  static inline std::atomic<Threads*> current = nullptr;

  std::shared_ptr<Threads> threads = std::make_shared<Threads>();
};

// What the game's thread waits for, looked at once a frame.
struct Deliveries {
  struct Awaited {
    std::function<bool()> isReady;
    Action then;
  };

  Deliveries() {
    EveryFrame(FramePhase::Io, [] { Global<Deliveries>().Deliver(); });
  }

  void Deliver() {
    std::vector<Action> ready;
    std::erase_if(awaited, [&](Awaited& one) {
      if (!one.isReady()) {
        return false;
      }
      ready.push_back(std::move(one.then));
      return true;
    });
    // After the list is settled: a callback may wait for more.
    for (const Action& then : ready) {
      Guarded(then);
    }
  }

  std::vector<Awaited> awaited;
};

std::atomic<bool> areThreadsRefused = false;

// Made once and never destroyed: a job left behind keeps its stake while the statics go.
struct Stakes {
  std::mutex mutex;
  std::vector<const AtStake*> held;
};

Stakes& TheStakes() {
  static Stakes* const stakes = new Stakes();
  return *stakes;
}

}  // namespace

AtStake::AtStake(std::function<std::string()> say) : say(std::move(say)) {
  Stakes& stakes = TheStakes();
  const std::scoped_lock lock(stakes.mutex);
  stakes.held.push_back(this);
}

AtStake::~AtStake() {
  Stakes& stakes = TheStakes();
  const std::scoped_lock lock(stakes.mutex);
  std::erase(stakes.held, this);
}

// Under the lock, so that no stake goes while it is asked.
std::vector<std::string> AtStake::SayAll() {
  Stakes& stakes = TheStakes();
  const std::scoped_lock lock(stakes.mutex);
  std::vector<std::string> said;
  for (const AtStake* stake : stakes.held) {
    Guarded([&] {
      if (std::string what = stake->say(); !what.empty()) {
        said.push_back(std::move(what));
      }
    });
  }
  return said;
}

bool Detail::Start(Job job) {
  return !areThreadsRefused && Workers::Get().Start(std::move(job));
}

void Detail::RefuseThreads(bool isRefused) {
  areThreadsRefused = isRefused;
}

void Detail::WhenReady(std::function<bool()> isReady, Action then) {
  Global<Deliveries>().awaited.push_back({std::move(isReady), std::move(then)});
}

struct Team::Shared {
  std::mutex mutex;
  std::condition_variable ended;
  size_t running = 0;
  bool isFinished = false;
};

Team::Team() : shared(std::make_shared<Shared>()) {}

Team::~Team() {
  Finish();
}

bool Team::Add(std::function<void()> work) {
  const bool isStarted = Detail::Start([shared = shared, work = std::move(work)](std::stop_token) {
    {
      const std::scoped_lock lock(shared->mutex);
      if (shared->isFinished) {
        return;
      }
      ++shared->running;
    }
    // A member that throws is logged, and the team still ends.
    Guarded(work);
    {
      const std::scoped_lock lock(shared->mutex);
      --shared->running;
    }
    shared->ended.notify_all();
  });
  added += isStarted ? 1 : 0;
  return isStarted;
}

// The game's thread waits here for pictures that workers read, so it looks for a close meanwhile.
void Team::Finish() {
  {
    const std::scoped_lock lock(shared->mutex);
    shared->isFinished = true;
  }
  AwaitedDisk::Wait([this](std::chrono::milliseconds slice) {
    std::unique_lock lock(shared->mutex);
    return shared->ended.wait_for(lock, slice, [this] { return shared->running == 0; });
  });
}

void ForEach(size_t count, size_t workers, const std::function<void(size_t)>& step) {
  std::atomic<size_t> next = 0;
  std::mutex mutex;
  std::exception_ptr failure;
  const auto take = [&] {
    for (size_t index = next++; index < count; index = next++) {
      try {
        step(index);
      } catch (...) {
        const std::scoped_lock lock(mutex);
        if (!failure) {
          failure = std::current_exception();
        }
      }
    }
  };
  {
    Team helping;
    for (size_t i = 0; i < std::min(workers, count > 0 ? count - 1 : 0); ++i) {
      helping.Add(take);
    }
    take();
  }
  if (failure) {
    std::rethrow_exception(failure);
  }
}

struct Lane::Queued {
  explicit Queued(WithoutThread withoutThread) : withoutThread(withoutThread) {}

  const WithoutThread withoutThread;
  std::mutex mutex;
  std::deque<Detail::Job> jobs;
  bool isRunning = false;

  // Runs what is queued, then gives the thread back.
  static void Drain(const std::shared_ptr<Queued>& queued, const std::stop_token& stop) {
    std::unique_lock lock(queued->mutex);
    while (!queued->jobs.empty()) {
      Detail::Job job = std::move(queued->jobs.front());
      queued->jobs.pop_front();
      lock.unlock();
      job(stop);
      lock.lock();
    }
    queued->isRunning = false;
  }
};

Lane::Lane(WithoutThread withoutThread) : queued(std::make_shared<Queued>(withoutThread)) {}

void Lane::Queue(Detail::Job job) {
  {
    const std::scoped_lock lock(queued->mutex);
    queued->jobs.push_back(std::move(job));
    if (std::exchange(queued->isRunning, true)) {
      return;
    }
  }
  Drain();
}

void Lane::Resume() {
  {
    const std::scoped_lock lock(queued->mutex);
    if (queued->jobs.empty() || std::exchange(queued->isRunning, true)) {
      return;
    }
  }
  Drain();
}

// Called by the one that has marked the lane running.
void Lane::Drain() {
  const bool isStarted = Detail::Start(
      [queued = queued](const std::stop_token& stop) { Queued::Drain(queued, stop); });
  if (isStarted) {
    return;
  }
  if (queued->withoutThread == WithoutThread::RunHere) {
    Queued::Drain(queued, std::stop_token());
  } else {
    const std::scoped_lock lock(queued->mutex);
    queued->isRunning = false;
  }
}

}  // namespace Engine::Background
