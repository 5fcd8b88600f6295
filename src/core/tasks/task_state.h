// What a task and its producers share: the outcome, and the one who waits for it.
#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "core/namespaces.h"
#include "engine/kit/callback.h"
#include "engine/kit/coroutine.h"

namespace ZoModel {

enum class AwaiterStatus { Pending, Succeeded, Faulted, Canceled };

class TaskState {
 public:
  AwaiterStatus Status() const { return status; }
  bool IsCompleted() const { return status != AwaiterStatus::Pending; }

  // Stores the outcome and then runs whoever waits. False when there already is one.
  bool TryComplete(AwaiterStatus outcome, std::exception_ptr cause = nullptr);
  void ThrowUnlessSucceeded() const;

  // There is room for one waiter: a second replaces the first.
  void OnCompleted(Action action);
  void Suspend(std::coroutine_handle<> frame);

  void AddProducer() { ++producers; }
  // Without a producer a pending task can never complete, so its waiter is destroyed. A waiting
  // coroutine is the producer of its own task, which carries this up the chain of callers.
  void RemoveProducer();

  // "(Pending)"; "()" after success.
  std::string ToString() const;

 private:
  AwaiterStatus status = AwaiterStatus::Pending;
  int producers = 0;
  std::exception_ptr error;
  SuspendedFrame waiter;
  Action continuation;
};

// Stands for the result of a task that has none.
struct NoResult {
  bool operator==(const NoResult&) const = default;
};

template <class T>
using ResultOf = std::conditional_t<std::is_void_v<T>, NoResult, T>;

template <class T>
struct TaskStateOf : TaskState {
  std::optional<ResultOf<T>> result;
};

// Canceled for a cancellation error, otherwise Faulted.
AwaiterStatus OutcomeOf(const std::exception_ptr& error);

void ThrowIfAlreadyCompleted(bool wasPending);

}  // namespace ZoModel
