// Work of a run's that the game's thread must not do itself (a read, a write, a look over the
// device's folders), waited for over frames by a routine:
//
//   const std::string text = co_await OffTheGamesThread<std::string>([file] { return Read(file);
//   });
//
// A job that ends within `kPatienceAtOnce` of its `co_await` (a look or a read that the disk
// answers at once) is taken in the same frame, so that a run's steps cost no frame each; one that
// the disk holds is asked for again at each frame. Where no worker thread can be had, the work is
// offered again at each frame until one can.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/background/background.h"

namespace KwFramework::VersionContorller {

// How long a frame may have run on the wall before a run leaves what is ready to the next frame,
// so that it keeps its pace.
inline constexpr double kRunSecondsAFrame = 0.004;

// How long the frame still waits on the wall for a job of a run's: not at all on the device's
// clock, so that the frame goes on drawing and answering the window; on the virtual clock, whose
// frames take no real time, until the frame has spent its share of the wall, so that a run takes
// about as many frames there as it would on a device.
std::chrono::milliseconds WaitLeftInFrame();

// How long a routine's `co_await` waits for its job before it leaves it to the next frame: far
// longer than a worker takes to answer a look at the disk, and a quarter of a frame at most, once
// for each job, where the disk holds it.
inline constexpr std::chrono::milliseconds kPatienceAtOnce{4};

template <class T>
class OffTheGamesThread {
 public:
  explicit OffTheGamesThread(std::function<T()> work)
      : job(std::make_shared<Job>(std::move(work))) {
    job->Offer();
  }

  bool IsDoneAtOnce() const {
    return job->pending.IsValid() && job->pending.WaitFor(kPatienceAtOnce);
  }
  bool IsDone() const {
    job->Offer();
    return job->pending.IsValid() && job->pending.WaitFor(WaitLeftInFrame());
  }
  // What the work gave back; throws what it threw.
  T Result() const { return job->pending.Get().Take(); }

 private:
  // What the work gave back, or why it failed. What a job throws is not handed to the game's
  // thread as it is: the standard library counts an exception's owners where ThreadSanitizer
  // cannot see, and its end on the other thread would be reported as a race.
  struct Outcome {
    T value{};
    std::optional<std::string> failure;

    T Take() const {
      if (failure) {
        throw std::runtime_error(*failure);
      }
      return value;
    }
  };

  struct Job {
    explicit Job(std::function<T()> work) : work(std::move(work)) {}

    void Offer() {
      if (!pending.IsValid()) {
        pending = Engine::Background::Run(
            [work = work](const std::stop_token&) { return OutcomeOf(work); });
      }
    }

    static Outcome OutcomeOf(const std::function<T()>& work) {
      try {
        return {.value = work()};
      } catch (const std::exception& error) {
        return {.failure = error.what()};
      }
    }

    std::function<T()> work;
    Engine::Pending<Outcome> pending;
  };

  std::shared_ptr<Job> job;
};

}  // namespace KwFramework::VersionContorller
