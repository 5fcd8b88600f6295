// Every worker thread of the background held busy until released, as jobs that a stalled disk
// holds would keep them, so that a test can show what no job can run meanwhile.
#pragma once

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "engine/background/background.h"

namespace Testing {

class HeldWorkers {
 public:
  HeldWorkers() {
    for (size_t i = 0; i < Engine::Background::kMostThreads; ++i) {
      // A holder that a busy machine starts only after this is gone finds the state still there,
      // released, and ends at once.
      holders.push_back(Engine::Background::Run([state = state](std::stop_token) {
        ++state->started;
        state->released.wait_for(std::chrono::seconds(20));
        return 0;
      }));
    }
    // Once every one has begun, no thread is left that could run another job.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!AreAllHeld() && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  HeldWorkers(const HeldWorkers&) = delete;
  HeldWorkers& operator=(const HeldWorkers&) = delete;
  ~HeldWorkers() { Release(); }

  bool AreAllHeld() const { return state->started == Engine::Background::kMostThreads; }
  void Release() {
    if (!state->isReleased.exchange(true)) {
      state->release.set_value();
    }
    for (const Engine::Pending<int>& holder : holders) {
      holder.WaitFor(std::chrono::seconds(10));
    }
  }

 private:
  // Shared with the holders, which may outlive this.
  struct State {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> isReleased = false;
    std::atomic<size_t> started = 0;
  };

  std::shared_ptr<State> state = std::make_shared<State>();
  std::vector<Engine::Pending<int>> holders;
};

}  // namespace Testing
