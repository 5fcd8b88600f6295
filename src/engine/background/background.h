// Work that must not hold up a frame. It runs on the engine's worker threads, and what it makes
// comes back to the game's thread: read when the game asks for it, or handed over at the start of
// a frame. The decoding of pictures, the check of the game's files, the search for a sound device
// and the keyring's calls all leave the game's thread this way.
//
//   const Pending<Bitmap> decoded =
//       Background::Run([file](std::stop_token) { return Decode(file); });
//   decoded.Then(Action(this, &Loader::Show));  // on the game's thread, once it is decoded
//
// A job is given a thread at once while fewer than `Background::kMostThreads` run, so no job waits
// behind one that blocks; past that, jobs wait for the first thread to be free. Teardown asks every
// job to stop and waits half a second at most, or what is left of the end's deadline less the
// log's share where the end was asked for (EndWatch): a job that can block or run for long (a call
// over D-Bus, a check of many files) ends early when its `std::stop_token` asks it to, and one that
// is still running then (blocked in a call that nothing cuts short, or deaf to its stop) is left
// behind to end with the process, which then ends without destroying its statics (`EndProgram`),
// and the log names what it held (`AtStake`); a signal or a close ends it within a second,
// whatever the game's thread does (`EndWatch`).
// The jobs of `Run` and of a `Lane` take copies and give back values; what else they share with
// the game's thread is their own and guarded: the preferences' queue of texts (under its lock), the
// saved login's state (one object of atomics, with one lock for the way out's name and the news:
// how far the reading has gone, the name that the way out would take, whether it is setting the
// store aside and what it moved aside, whether the Secret Service may be asked and the store
// written, and the game's give-up, which cuts the reading's call short), the names of the drafts
// being written (under the drafts' lock, which the sweep at the start reads), and what the
// first-run copy's readers have made of each packaged file (a future of its own), which the game's
// thread takes as many a frame as are ready until the frame has spent 4 ms: without waiting on the
// device's clock, and on the virtual clock (driver, tests) waiting for the next one what is left of
// those 4 ms. `ForEach` and a `Team` share out the caller's own work, which it waits for.
#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <stop_token>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/kit/callback.h"

namespace Engine {

template <class T>
class Pending;

namespace Background {

constexpr size_t kMostThreads = 16;

namespace Detail {

using Job = std::function<void(std::stop_token)>;
// Hands `job` to a worker thread. False, and the job dropped, where no thread can be had.
bool Start(Job job);
// For tests: while true, no job is given a thread, as where the system has none to give.
void RefuseThreads(bool isRefused);
// Runs `then` at the next frame's start in which `isReady` holds. Game thread only.
void WhenReady(std::function<bool()> isReady, Action then);

}  // namespace Detail

// Runs `work(stop)` on a worker thread. From any thread. Where the system gives no thread, nothing
// runs and the Pending is empty (`IsValid` is false): the caller then does the work itself.
template <class Work>
auto Run(Work work) -> Pending<std::invoke_result_t<Work&, std::stop_token>> {
  using Result = std::invoke_result_t<Work&, std::stop_token>;
  auto task = std::make_shared<std::packaged_task<Result(std::stop_token)>>(std::move(work));
  Pending<Result> pending(task->get_future().share());
  const bool isStarted = Detail::Start([task](std::stop_token stop) { (*task)(std::move(stop)); });
  return isStarted ? pending : Pending<Result>();
}

// Calls `step(index)` for each index below `count`, spread over `workers` worker threads and the
// calling thread, and returns once every call has ended. Rethrows the first that threw.
void ForEach(size_t count, size_t workers, const std::function<void(size_t)>& step);

// Worker threads that join the calling thread in work that it shares out itself. `Finish` waits
// only for the members that have begun; one that begins later does nothing, so the caller never
// waits for a thread to be free.
class Team {
 public:
  Team();
  Team(const Team&) = delete;
  // Finishes.
  ~Team();

  // Has a worker run `work`, which must end once the caller's share is done. What it throws is
  // logged. False where no thread can be had.
  bool Add(std::function<void()> work);
  void Finish();
  size_t Count() const { return added; }

 private:
  struct Shared;

  std::shared_ptr<Shared> shared;
  size_t added = 0;
};

// What jobs hold for the player (a setting not yet written, by a job that runs or waits for a
// thread): where teardown gives up on its jobs, the log names it, in the words of `say`, which is
// asked then, from another thread, while a job may still run; nothing where it says nothing.
class AtStake {
 public:
  explicit AtStake(std::function<std::string()> say);
  AtStake(const AtStake&) = delete;
  AtStake& operator=(const AtStake&) = delete;
  ~AtStake();

  // What is lost, of each stake that says something.
  static std::vector<std::string> SayAll();

 private:
  const std::function<std::string()> say;
};

// Jobs that run one at a time, in the order in which they were given, on a worker thread. Where
// none can be had, a lane made to `RunHere` runs them at once on the calling thread, and one made
// to `Wait` keeps them until a later job or `Resume` finds a thread for them. A copy is the same
// lane.
class Lane {
 public:
  enum class WithoutThread { RunHere, Wait };

  explicit Lane(WithoutThread withoutThread = WithoutThread::RunHere);

  template <class Work>
  auto Run(Work work) -> Pending<std::invoke_result_t<Work&, std::stop_token>> {
    using Result = std::invoke_result_t<Work&, std::stop_token>;
    auto task = std::make_shared<std::packaged_task<Result(std::stop_token)>>(std::move(work));
    Pending<Result> pending(task->get_future().share());
    Queue([task](std::stop_token stop) { (*task)(std::move(stop)); });
    return pending;
  }

  // Where jobs wait for a thread, tries again to give them one. From any thread.
  void Resume();

 private:
  struct Queued;

  void Queue(Detail::Job job);
  void Drain();

  std::shared_ptr<Queued> queued;
};

}  // namespace Background

// What a job gives back. Empty when default-made.
template <class T>
class Pending {
 public:
  Pending() = default;
  explicit Pending(std::shared_future<T> result) : result(std::move(result)) {}

  bool IsValid() const { return result.valid(); }

  // Never blocks.
  bool IsReady() const { return IsValid() && WaitFor(std::chrono::milliseconds(0)); }

  // Blocks the calling thread for `patience` at most; true when the job has ended.
  bool WaitFor(std::chrono::milliseconds patience) const {
    return result.wait_for(patience) == std::future_status::ready;
  }

  // Waits for the job to end; the value, or what the job threw.
  decltype(auto) Get() const { return result.get(); }

  // Runs `then` on the game's thread at the start of the first frame after the job has ended. A
  // callback whose owner has gone does nothing. Game thread only.
  void Then(Action then) const {
    Background::Detail::WhenReady(
        [result = result] {
          return result.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready;
        },
        std::move(then));
  }

 private:
  std::shared_future<T> result;
};

}  // namespace Engine
