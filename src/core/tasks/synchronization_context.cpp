#include "core/tasks/synchronization_context.h"

#include "engine/kit/global.h"

namespace ZoModel {

Ref<OneThreadSynchronizationContext> OneThreadSynchronizationContext::Instance() {
  struct Slot {
    Ref<OneThreadSynchronizationContext> context = MakeRef<OneThreadSynchronizationContext>();
  };
  return Global<Slot>().context;
}

OneThreadSynchronizationContext::~OneThreadSynchronizationContext() {
  TakePosted();
}

void OneThreadSynchronizationContext::Post(std::function<void()> callback) {
  if (std::this_thread::get_id() == mainThreadId) {
    callback();
    return;
  }
  auto* posted = new Posted{std::move(callback), newest.load()};
  while (!newest.compare_exchange_weak(posted->older, posted)) {
  }
}

void OneThreadSynchronizationContext::Update() {
  for (TakePosted(); !queue.empty(); TakePosted()) {
    const std::function<void()> callback = std::move(queue.front());
    queue.pop_front();
    callback();
  }
}

void OneThreadSynchronizationContext::TakePosted() {
  const auto waiting = std::ssize(queue);
  for (Posted* next = newest.exchange(nullptr); next;) {
    const std::unique_ptr<Posted> posted(next);
    queue.insert(queue.begin() + waiting, std::move(posted->callback));
    next = posted->older;
  }
}

}  // namespace ZoModel
