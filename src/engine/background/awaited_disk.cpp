#include "engine/background/awaited_disk.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/console.h"
#include "engine/window/desktop_window.h"

namespace Engine::AwaitedDisk {
namespace {

using Clock = std::chrono::steady_clock;

// The looking thread is read by every thread that makes a call or waits; the look only by its own.
std::atomic<std::thread::id> lookingThread;

std::function<void()>& TheLook() {
  static std::function<void()> look;
  return look;
}

bool IsLooking() {
  return lookingThread.load() == std::this_thread::get_id() && TheLook();
}

// The thread that makes the calls, one at a time, as only one thread awaits them. Made once and
// never destroyed: a call that a stalled disk holds at the end keeps it, while the process ends.
class DiskThread {
 public:
  // Nothing where no thread can be had.
  static DiskThread* Get() {
    static DiskThread* const disk = Start();
    return disk;
  }

  // The call goes on with what lies on the caller's stack, so this returns only once it has ended.
  // One is in flight at a time: a call asked for meanwhile (by the look, between the slices of the
  // wait, or by the call in flight) is made in place, as waiting for the busy thread would hold
  // the first and the second would wake at the first's end.
  void Run(const std::function<void()>& call) {
    {
      std::unique_lock lock(mutex);
      if (isBusy) {
        lock.unlock();
        call();
        return;
      }
      isBusy = true;
      awaited = &call;
      thrown = nullptr;
      isDone = false;
    }
    changed.notify_all();
    Wait([this](std::chrono::milliseconds slice) {
      std::unique_lock lock(mutex);
      return changed.wait_for(lock, slice, [this] { return isDone; });
    });
    const std::scoped_lock lock(mutex);
    isBusy = false;
    if (thrown) {
      std::rethrow_exception(std::exchange(thrown, nullptr));
    }
  }

 private:
  static DiskThread* Start() {
    auto* disk = new DiskThread();
    try {
      std::thread([disk] { disk->Serve(); }).detach();
    } catch (const std::system_error&) {
      delete disk;
      return nullptr;
    }
    return disk;
  }

  [[noreturn]] void Serve() {
    std::unique_lock lock(mutex);
    while (true) {
      changed.wait(lock, [&] { return awaited != nullptr; });
      const std::function<void()>& call = *std::exchange(awaited, nullptr);
      lock.unlock();
      std::exception_ptr failure;
      try {
        call();
      } catch (...) {
        failure = std::current_exception();
      }
      lock.lock();
      thrown = failure;
      isDone = true;
      changed.notify_all();
    }
  }

  std::mutex mutex;
  std::condition_variable changed;
  const std::function<void()>* awaited = nullptr;
  std::exception_ptr thrown;
  bool isDone = false;
  bool isBusy = false;
};

}  // namespace

Looking::Looking(std::function<void()> look) {
  TheLook() = std::move(look);
  lookingThread = std::this_thread::get_id();
}

Looking::~Looking() {
  lookingThread = std::thread::id();
  TheLook() = nullptr;
}

void Run(const std::function<void()>& call) {
  const bool isLooking = IsLooking();
  if (isLooking && IsQuitRequested()) {
    throw EndRefused("the game is ending, so the disk is not asked for more");
  }
  DiskThread* const disk = isLooking ? DiskThread::Get() : nullptr;
  if (disk) {
    disk->Run(call);
  } else {
    call();
  }
}

bool Wait(const std::function<bool(std::chrono::milliseconds slice)>& isDone,
          std::optional<std::chrono::milliseconds> patience) {
  const bool isLooking = IsLooking();
  if (!isLooking && patience) {
    return isDone(*patience);
  }
  // A slice long enough to stand for ever, where nothing looks and nothing bounds the wait.
  constexpr std::chrono::milliseconds kLongSlice = std::chrono::hours(1);
  const std::chrono::milliseconds slice = isLooking ? kLookEvery : kLongSlice;
  const std::optional<Clock::time_point> end =
      patience ? std::optional(Clock::now() + *patience) : std::nullopt;
  while (true) {
    const auto left =
        end ? std::chrono::ceil<std::chrono::milliseconds>(*end - Clock::now()) : slice;
    if (isDone(std::clamp(left, std::chrono::milliseconds(0), slice))) {
      return true;
    }
    if (end && Clock::now() >= *end) {
      return false;
    }
    if (isLooking) {
      // A look that throws must not end the wait: what is awaited goes on.
      Guarded(TheLook());
    }
  }
}

}  // namespace Engine::AwaitedDisk
