// Every worker thread of the background held busy until released, as jobs that a stalled disk
// holds would keep them, so that a test can show what no job can run meanwhile.
#pragma once

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "engine/background/background.h"

namespace Testing {

class HeldWorkers {
 public:
  HeldWorkers() {
    for (size_t i = 0; i < Engine::Background::kMostThreads; ++i) {
      holders.push_back(Engine::Background::Run([this](std::stop_token) {
        ++started;
        released.wait_for(std::chrono::seconds(20));
        return 0;
      }));
    }
    // Once every one has begun, no thread is left that could run another job.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (started < Engine::Background::kMostThreads && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  HeldWorkers(const HeldWorkers&) = delete;
  HeldWorkers& operator=(const HeldWorkers&) = delete;
  ~HeldWorkers() { Release(); }

  bool AreAllHeld() const { return started == Engine::Background::kMostThreads; }
  void Release() {
    if (!isReleased.exchange(true)) {
      release.set_value();
    }
    for (const Engine::Pending<int>& holder : holders) {
      holder.WaitFor(std::chrono::seconds(10));
    }
  }

 private:
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<bool> isReleased = false;
  std::atomic<size_t> started = 0;
  std::vector<Engine::Pending<int>> holders;
};

}  // namespace Testing
