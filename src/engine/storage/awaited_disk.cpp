#include "engine/storage/awaited_disk.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/console.h"

namespace Engine::AwaitedDisk {
namespace {

// The thread that makes the calls, one at a time, as only one thread awaits them. Made once and
// never destroyed: a call that a stalled disk holds at the end keeps it, while the process ends.
class DiskThread {
 public:
  static DiskThread* Get() {
    static DiskThread* const disk = Start();
    return disk;
  }

  void Run(const std::function<void()>& call, const std::function<void()>& look) {
    std::unique_lock lock(mutex);
    awaited = &call;
    thrown = nullptr;
    isDone = false;
    changed.notify_all();
    while (!changed.wait_for(lock, kLookEvery, [&] { return isDone; })) {
      lock.unlock();
      // The call goes on with what lies on this stack, so nothing may leave before it ends.
      Guarded(look);
      lock.lock();
    }
    if (thrown) {
      std::rethrow_exception(std::exchange(thrown, nullptr));
    }
  }

 private:
  // Nothing where no thread can be had.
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
};

// The look's thread is read by every thread that makes a call; the look only by its own.
std::atomic<std::thread::id> lookingThread;

std::function<void()>& TheLook() {
  static std::function<void()> look;
  return look;
}

}  // namespace

void SetLook(std::function<void()> look) {
  lookingThread = look ? std::this_thread::get_id() : std::thread::id();
  TheLook() = std::move(look);
}

void Run(const std::function<void()>& call) {
  if (lookingThread.load() != std::this_thread::get_id() || !TheLook()) {
    call();
    return;
  }
  DiskThread* const disk = DiskThread::Get();
  if (!disk) {
    call();
    return;
  }
  disk->Run(call, TheLook());
}

}  // namespace Engine::AwaitedDisk
