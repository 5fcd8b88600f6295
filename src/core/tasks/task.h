// Flows that wait, as coroutines. One starts inside its call and resumes inside the call that
// completes what it waits for. Dropping its task does not stop it.
//
//   ZoTask<int> Count();   awaited; what it throws is rethrown there
//   ZoTask<> Load();       the same without a result
//   ZoVoid Blink();        never awaited; what it throws is logged
#pragma once

#include <concepts>

#include "core/tasks/cancellation.h"
#include "core/tasks/task_state.h"
#include "core/text/format.h"
#include "engine/console.h"

namespace ZoModel {

template <class T = void>
class ZoTaskCompletionSource;

template <class T = void>
class [[nodiscard("await it, or call NoAwait(): a failure would go unseen")]] ZoTask {
 public:
  // Already complete.
  ZoTask() : result(std::in_place) {}

  // Forgets the result.
  template <class Other>
    requires(std::is_void_v<T> && !std::is_void_v<Other>)
  ZoTask(const ZoTask<Other>& other) : state(other.state), result(std::in_place) {}

  static ZoTask CompletedTask() { return {}; }
  static ZoTask FromResult(ResultOf<T> value) { return ZoTask(nullptr, std::move(value)); }

  static ZoTask FromException(auto error) {
    const ZoTaskCompletionSource<T> source;
    source.SetException(std::move(error));
    return source.Task();
  }

  static ZoTask FromCanceled() {
    const ZoTaskCompletionSource<T> source;
    source.TrySetCanceled();
    return source.Task();
  }

  // Faulted, with an error that carries the token.
  static ZoTask FromCanceled(CancellationToken token) {
    return FromException(OperationCanceledError(std::move(token)));
  }

  AwaiterStatus Status() const { return state ? state->Status() : AwaiterStatus::Succeeded; }
  bool IsCompleted() const { return Status() != AwaiterStatus::Pending; }

  // Throws what the task failed with, and NotSupportedError while it is pending.
  T GetResult() const {
    if (state) {
      state->ThrowUnlessSucceeded();
    }
    if constexpr (!std::is_void_v<T>) {
      return state ? *static_cast<const TaskStateOf<T>&>(*state).result : *result;
    }
  }

  // For a waiter that is no coroutine. It runs at once when the task is complete.
  void OnCompleted(Action action) const {
    state ? std::shared_ptr(state)->OnCompleted(std::move(action)) : action();
  }

  // Says at the call site that nobody waits for this task.
  void NoAwait() const {}

  std::string ToString() const {
    if constexpr (!std::is_void_v<T>) {
      if (Status() == AwaiterStatus::Succeeded) {
        return ToText(GetResult());
      }
    }
    return state ? state->ToString() : "()";
  }

  bool operator==(const ZoTask& other) const {
    return state || other.state ? state == other.state : result == other.result;
  }

  // Holds a copy, as the awaited task may be a member that is reassigned during the wait.
  struct Awaiter {
    bool await_ready() const { return task.IsCompleted(); }
    void await_suspend(std::coroutine_handle<> frame) const {
      std::shared_ptr(task.state)->Suspend(frame);
    }
    T await_resume() const { return task.GetResult(); }

    ZoTask task;
  };

  Awaiter operator co_await() const { return {*this}; }

 private:
  template <class>
  friend class ZoTask;
  friend class ZoTaskCompletionSource<T>;
  friend struct std::hash<ZoTask>;

  ZoTask(std::shared_ptr<TaskState> state, std::optional<ResultOf<T>> result)
      : state(std::move(state)), result(std::move(result)) {}

  std::shared_ptr<TaskState> state;
  // Read only when there is no state.
  std::optional<ResultOf<T>> result;
};

// The producer's end of a task. Copies share the task; when the last copy goes while the task is
// pending, the flow that waits for it is destroyed. So a flow hands its source on and keeps only
// the task.
template <class T>
class ZoTaskCompletionSource {
 public:
  ZoTaskCompletionSource() { state->AddProducer(); }
  ZoTaskCompletionSource(const ZoTaskCompletionSource& other) : state(other.state) {
    state->AddProducer();
  }
  ZoTaskCompletionSource(ZoTaskCompletionSource&&) noexcept = default;
  ZoTaskCompletionSource& operator=(ZoTaskCompletionSource other) noexcept {
    std::swap(state, other.state);
    return *this;
  }
  ~ZoTaskCompletionSource() {
    if (state) {
      state->RemoveProducer();
    }
  }

  ZoTask<T> Task() const { return ZoTask<T>(state.Pointer(), std::nullopt); }
  AwaiterStatus Status() const { return state->Status(); }
  bool IsCompleted() const { return state->IsCompleted(); }

  // Each is false, and changes nothing, when the task is already complete.
  bool TrySetResult() const
    requires std::is_void_v<T>
  {
    return state->TryComplete(AwaiterStatus::Succeeded);
  }

  bool TrySetResult(ResultOf<T> result) const {
    if (!IsCompleted()) {
      state->result.emplace(std::move(result));
    }
    return state->TryComplete(AwaiterStatus::Succeeded);
  }

  // `error` is an exception or a std::exception_ptr.
  bool TrySetException(auto error) const {
    return state->TryComplete(AwaiterStatus::Faulted, Capture(std::move(error)));
  }

  bool TrySetCanceled() const { return state->TryComplete(AwaiterStatus::Canceled); }
  bool TrySetCanceled(auto error) const {
    return state->TryComplete(AwaiterStatus::Canceled, Capture(std::move(error)));
  }

  // These throw InvalidOperationError when the task is already complete.
  void SetResult() const
    requires std::is_void_v<T>
  {
    ThrowIfAlreadyCompleted(TrySetResult());
  }
  void SetResult(ResultOf<T> result) const {
    ThrowIfAlreadyCompleted(TrySetResult(std::move(result)));
  }
  void SetException(auto error) const {
    ThrowIfAlreadyCompleted(TrySetException(std::move(error)));
  }

 private:
  static std::exception_ptr Capture(std::exception_ptr error) { return error; }
  static std::exception_ptr Capture(std::derived_from<std::exception> auto error) {
    return std::make_exception_ptr(std::move(error));
  }

  Ref<TaskStateOf<T>> state = MakeRef<TaskStateOf<T>>();
};

struct ZoVoid {
  void NoAwait() const {}

  // A ZoVoid cannot be awaited: call NoAwait, or return a ZoTask<>.
  void operator co_await() const = delete;
};

// The promise types, which only the compiler uses.

class AsyncZoVoidMethodBuilder : KeepAlive {
 public:
  explicit AsyncZoVoidMethodBuilder(const auto&... parameters) : KeepAlive(parameters...) {}

  ZoVoid get_return_object() const { return {}; }
  std::suspend_never initial_suspend() const noexcept { return {}; }
  std::suspend_never final_suspend() const noexcept { return {}; }
  void return_void() const {}
  void unhandled_exception() const { Console::Exception(std::current_exception()); }
};

template <class T>
class TaskMethodBuilder : KeepAlive {
 public:
  explicit TaskMethodBuilder(const auto&... parameters) : KeepAlive(parameters...) {}

  ZoTask<T> get_return_object() const { return source.Task(); }
  std::suspend_never initial_suspend() const noexcept { return {}; }
  void unhandled_exception() { error = std::current_exception(); }

  // The caller goes on only here, after the flow's locals have gone.
  std::suspend_never final_suspend() noexcept {
    Guarded([this] { Complete(); });
    return {};
  }

 protected:
  std::optional<ResultOf<T>> result;

 private:
  void Complete() {
    if (!error) {
      source.TrySetResult(std::move(result).value());
    } else if (OutcomeOf(error) == AwaiterStatus::Canceled) {
      source.TrySetCanceled(error);
    } else {
      source.TrySetException(error);
    }
  }

  ZoTaskCompletionSource<T> source;
  std::exception_ptr error;
};

class AsyncZoTaskMethodBuilder : public TaskMethodBuilder<void> {
 public:
  using TaskMethodBuilder::TaskMethodBuilder;
  void return_void() { result.emplace(); }
};

template <class T>
class ZoAsyncTaskMethodBuilder : public TaskMethodBuilder<T> {
 public:
  using TaskMethodBuilder<T>::TaskMethodBuilder;
  void return_value(T value) { this->result.emplace(std::move(value)); }
};

template <class Builder, class... Parameters>
struct CheckedCoroutine {
  static_assert(kOutlivesItsCaller<Parameters...>,
                "a coroutine takes its parameters by value, captures nothing, and is a method "
                "only of a Shared object");
  using promise_type = Builder;
};

}  // namespace ZoModel

template <class... Parameters>
struct std::coroutine_traits<ZoModel::ZoVoid, Parameters...>
    : ZoModel::CheckedCoroutine<ZoModel::AsyncZoVoidMethodBuilder, Parameters...> {};

template <class T, class... Parameters>
struct std::coroutine_traits<ZoModel::ZoTask<T>, Parameters...>
    : ZoModel::CheckedCoroutine<
          std::conditional_t<std::is_void_v<T>, ZoModel::AsyncZoTaskMethodBuilder,
                             ZoModel::ZoAsyncTaskMethodBuilder<T>>,
          Parameters...> {};
