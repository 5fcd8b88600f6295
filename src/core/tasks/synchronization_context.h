// The way from a worker thread to the main thread, which alone may touch the game.
#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <thread>

#include "core/namespaces.h"
#include "engine/kit/ref.h"

namespace ZoModel {

class OneThreadSynchronizationContext {
 public:
  // Main thread only. Hand a worker the reference, which also keeps the queue past a teardown.
  static Ref<OneThreadSynchronizationContext> Instance();

  ~OneThreadSynchronizationContext();

  // Runs `callback` at once on the main thread. From another thread it queues it, without blocking.
  void Post(std::function<void()> callback);

  // Runs queued callbacks until there are none. If one throws, the rest wait for the next call.
  void Update();

 private:
  struct Posted {
    std::function<void()> callback;
    Posted* older;
  };

  void TakePosted();

  const std::thread::id mainThreadId = std::this_thread::get_id();
  std::atomic<Posted*> newest = nullptr;
  // Taken over by the main thread, the oldest first.
  std::deque<std::function<void()>> queue;
};

}  // namespace ZoModel
