#include "engine/console.h"

#include <fmt/format.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/kit/errors.h"
#include "engine/kit/global.h"
#include "engine/window/end_watch.h"

namespace Engine {
namespace {

void ToStandardError(LogLevel /*level*/, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fputc('\n', stderr);
}

bool IsGrave(LogLevel level) {
  return level == LogLevel::Error || level == LogLevel::Exception;
}

size_t CostOf(std::string_view text) {
  return text.size() + Console::kEntryCost;
}

std::string SayLost(size_t lost) {
  return fmt::format(
      "{} entries of the log were lost here: it was written more slowly than the game wrote to it",
      lost);
}

// The entries of an aside sink, and the sink, which its thread owns with the console: a thread
// left behind by teardown goes on with them.
class Queue {
 public:
  explicit Queue(Console::Sink sink) : sink(std::move(sink)) {}

  // Where the queue is full, an ordinary entry is counted as lost before the next one queued; an
  // error takes the place of the oldest ordinary ones.
  void Push(LogLevel level, std::string_view text) {
    const std::scoped_lock lock(mutex);
    const size_t cost = CostOf(text);
    if (!entries.empty() && bytes + cost > Console::kMostQueuedBytes) {
      if (!IsGrave(level)) {
        ++lostAtEnd;
        return;
      }
      MakeRoomFor(cost);
    }
    bytes += cost;
    entries.push_back({.level = level,
                       .text = std::string(text),
                       .number = ++queued,
                       .lostBefore = std::exchange(lostAtEnd, 0)});
    changed.notify_all();
  }

  bool Drain(std::chrono::milliseconds patience) {
    std::unique_lock lock(mutex);
    return WaitForWhatIsQueued(lock, patience);
  }

  // For an error: the sink's thread, whose own errors would wait for themselves, waits for nothing.
  void WaitForAnError() {
    std::unique_lock lock(mutex);
    if (std::this_thread::get_id() == deliverer || (isBehind && delivered == deliveredWhenBehind)) {
      return;
    }
    isBehind = !WaitForWhatIsQueued(lock, Console::kErrorPatience);
    deliveredWhenBehind = delivered;
  }

  // After the last entry, the thread ends.
  void Close() {
    const std::scoped_lock lock(mutex);
    isClosed = true;
    changed.notify_all();
  }

  bool WaitUntilFinished(std::chrono::milliseconds patience) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, patience, [&] { return isFinished; });
  }

  static void Deliver(const std::shared_ptr<Queue>& queue) {
    std::unique_lock lock(queue->mutex);
    queue->deliverer = std::this_thread::get_id();
    while (true) {
      queue->changed.wait(lock, [&] { return !queue->entries.empty() || queue->isClosed; });
      if (queue->entries.empty()) {
        const size_t lost = std::exchange(queue->lostAtEnd, 0);
        lock.unlock();
        if (lost > 0) {
          Guarded([&] { queue->sink(LogLevel::Warning, SayLost(lost)); });
        }
        lock.lock();
        queue->isFinished = true;
        queue->changed.notify_all();
        return;
      }
      Entry entry = std::move(queue->entries.front());
      queue->entries.pop_front();
      queue->bytes -= CostOf(entry.text);
      queue->delivering = entry.number;
      lock.unlock();
      // A sink that throws (out of memory) loses the entry, not the thread.
      Guarded([&] {
        if (entry.lostBefore > 0) {
          queue->sink(LogLevel::Warning, SayLost(entry.lostBefore));
        }
        queue->sink(entry.level, entry.text);
      });
      lock.lock();
      queue->delivering = 0;
      ++queue->delivered;
      queue->changed.notify_all();
    }
  }

 private:
  struct Entry {
    LogLevel level;
    std::string text;
    // In the order queued, from 1.
    uint64_t number = 0;
    size_t lostBefore = 0;
  };

  // Lets the oldest ordinary entries go until `cost` fits, where it can: their count goes to the
  // entry after them.
  void MakeRoomFor(size_t cost) {
    for (auto entry = entries.begin();
         entry != entries.end() && bytes + cost > Console::kMostQueuedBytes;) {
      if (IsGrave(entry->level)) {
        ++entry;
        continue;
      }
      const size_t lost = entry->lostBefore + 1;
      bytes -= CostOf(entry->text);
      entry = entries.erase(entry);
      (entry == entries.end() ? lostAtEnd : entry->lostBefore) += lost;
    }
  }

  // Until every entry queued so far has reached the sink (or was let go for an error), or the
  // thread has ended.
  bool WaitForWhatIsQueued(std::unique_lock<std::mutex>& lock, std::chrono::milliseconds patience) {
    const uint64_t asked = queued;
    const auto isSettled = [&] {
      return (entries.empty() || entries.front().number > asked) &&
             (delivering == 0 || delivering > asked);
    };
    return changed.wait_for(lock, patience, [&] { return isSettled() || isFinished; }) &&
           isSettled();
  }

  const Console::Sink sink;
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<Entry> entries;
  size_t bytes = 0;
  uint64_t queued = 0;
  uint64_t delivered = 0;
  // The number of the entry that the sink is taking, or 0.
  uint64_t delivering = 0;
  // Lost since the last entry queued, for the next one.
  size_t lostAtEnd = 0;
  bool isClosed = false;
  bool isFinished = false;
  std::thread::id deliverer;
  // An error has waited in vain, and the sink has taken nothing since.
  bool isBehind = false;
  uint64_t deliveredWhenBehind = 0;
};

// Entries come from any thread, one at a time. It outlives teardown, which only gives the sink
// back, because a job of the background's may write while teardown waits for it.
struct Output {
  std::recursive_mutex mutex;
  Console::Sink sink = ToStandardError;
  // Only for an aside sink, whose `sink` queues here. Changed under both locks, and read under
  // either: `queueMutex` is never held while a sink writes, so a direct sink that a stalled disk
  // holds does not hold a look at the queue.
  std::mutex queueMutex;
  std::shared_ptr<Queue> queue;
  bool isReset = true;
};

Output& TheOutput() {
  static Output output;
  return output;
}

// Where the queue has not reached its sink and ended in time, its thread is left behind with it.
void LetGo(const std::shared_ptr<Queue>& queue) {
  if (!queue) {
    return;
  }
  using Clock = std::chrono::steady_clock;
  const auto giveUp = Clock::now() + EndWatch::Within(Console::kTeardownPatience);
  const auto left = [&] {
    return std::max(std::chrono::ceil<std::chrono::milliseconds>(giveUp - Clock::now()),
                    std::chrono::milliseconds(0));
  };
  const bool isDrained = queue->Drain(left());
  queue->Close();
  if (!isDrained || !queue->WaitUntilFinished(left())) {
    LeaveBehind();
  }
}

void Reset() {
  Output& output = TheOutput();
  std::shared_ptr<Queue> queue;
  {
    const std::scoped_lock lock(output.mutex);
    output.sink = ToStandardError;
    const std::scoped_lock guard(output.queueMutex);
    queue = std::exchange(output.queue, nullptr);
    output.isReset = true;
  }
  LetGo(queue);
}

}  // namespace

void Console::SetSink(Sink sink, Delivery delivery) {
  std::shared_ptr<Queue> queue;
  if (delivery == Delivery::Aside) {
    // Without a thread, the entries are written directly.
    try {
      queue = std::make_shared<Queue>(sink);
      std::thread(&Queue::Deliver, queue).detach();
      sink = [queue](LogLevel level, std::string_view text) { queue->Push(level, text); };
    } catch (const std::system_error&) {
      queue = nullptr;
    }
  }
  Output& output = TheOutput();
  std::shared_ptr<Queue> before;
  {
    const std::scoped_lock lock(output.mutex);
    output.sink = std::move(sink);
    {
      const std::scoped_lock guard(output.queueMutex);
      before = std::exchange(output.queue, std::move(queue));
    }
    if (std::exchange(output.isReset, false)) {
      OnTeardown(Reset);
    }
  }
  LetGo(before);
}

bool Console::Drain(std::chrono::milliseconds patience) {
  std::shared_ptr<Queue> queue;
  {
    Output& output = TheOutput();
    const std::scoped_lock lock(output.mutex);
    queue = output.queue;
  }
  return !queue || queue->Drain(patience);
}

// A sink that writes an entry itself (a failing write that is logged) is let through.
void Console::Write(LogLevel level, std::string_view text) {
  Output& output = TheOutput();
  std::shared_ptr<Queue> queue;
  {
    const std::scoped_lock lock(output.mutex);
    output.sink(level, text);
    if (level == LogLevel::Error || level == LogLevel::Exception) {
      queue = output.queue;
    }
  }
  // Outside the lock, so that the other threads' entries are not held meanwhile.
  if (queue) {
    queue->WaitForAnError();
  }
}

bool Console::WriteWithin(LogLevel level, std::string_view text,
                          std::chrono::milliseconds patience) {
  Output& output = TheOutput();
  std::shared_ptr<Queue> queue;
  {
    const std::scoped_lock guard(output.queueMutex);
    queue = output.queue;
  }
  // Queued as the aside sink queues, without the output's lock, which a writer may hold.
  if (queue) {
    queue->Push(level, text);
    return queue->Drain(patience);
  }
  // A direct sink may hold the output's lock while it waits (a stalled disk), so the entry waits
  // for it elsewhere.
  auto written = std::make_shared<std::promise<void>>();
  std::future<void> landed = written->get_future();
  try {
    std::thread([written, level, text = std::string(text)] {
      Write(level, text);
      written->set_value();
    }).detach();
  } catch (const std::system_error&) {
    return false;
  }
  return landed.wait_for(patience) == std::future_status::ready;
}

void Console::Info(std::string_view text) {
  Write(LogLevel::Info, text);
}

void Console::Warning(std::string_view text) {
  Write(LogLevel::Warning, text);
}

void Console::Error(std::string_view text) {
  Write(LogLevel::Error, text);
}

// A refusal of the end's is no fault, and the end has its own line.
void Console::Exception(const std::exception& error) {
  if (dynamic_cast<const EndRefused*>(&error) == nullptr) {
    Write(LogLevel::Exception, Describe(error));
  }
}

void Console::Exception(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& known) {
    Exception(known);
  } catch (...) {
    Write(LogLevel::Exception, "an exception of unknown type");
  }
}

std::string Describe(const std::exception& error) {
  // std::throw_with_nested throws a library class derived from the one that it was given.
  constexpr std::string_view kWrapper = "std._Nested_exception<";
  std::string text = FullTypeName(typeid(error));
  if (text.starts_with(kWrapper)) {
    text = text.substr(kWrapper.size(), text.size() - kWrapper.size() - 1);
  }
  text += std::string(": ") + error.what();
  try {
    std::rethrow_if_nested(error);
  } catch (const std::exception& cause) {
    text += " ---> " + Describe(cause);
  } catch (...) {
  }
  return text;
}

}  // namespace Engine
