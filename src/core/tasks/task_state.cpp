#include "core/tasks/task_state.h"

#include <array>

#include "core/errors.h"
#include "core/tasks/cancellation.h"

namespace ZoModel {

bool TaskState::TryComplete(AwaiterStatus outcome, std::exception_ptr cause) {
  if (IsCompleted()) {
    return false;
  }
  status = outcome;
  error = std::move(cause);
  // Whoever waits may drop the last reference to this state, so nothing touches it afterwards.
  if (waiter) {
    waiter.Resume();
  } else {
    std::exchange(continuation, {})();
  }
  return true;
}

void TaskState::ThrowUnlessSucceeded() const {
  if (error) {
    std::rethrow_exception(error);
  }
  if (status == AwaiterStatus::Canceled) {
    throw OperationCanceledError();
  }
  if (status == AwaiterStatus::Pending) {
    throw NotSupportedError(
        "ZoTask does not allow call GetResult directly when task not completed. "
        "Please use 'await'.");
  }
}

void TaskState::OnCompleted(Action action) {
  if (IsCompleted()) {
    action();
  } else if (producers > 0) {
    continuation = std::move(action);
    waiter = {};
  }
}

void TaskState::Suspend(std::coroutine_handle<> frame) {
  if (producers == 0) {
    frame.destroy();
    return;
  }
  continuation = {};
  waiter = SuspendedFrame(frame);
}

void TaskState::RemoveProducer() {
  if (--producers == 0) {
    continuation = {};
    waiter = {};
  }
}

std::string TaskState::ToString() const {
  constexpr std::array kTexts{"(Pending)", "()", "(Faulted)", "(Canceled)"};
  return kTexts.at(static_cast<size_t>(status));
}

AwaiterStatus OutcomeOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const OperationCanceledError&) {
    return AwaiterStatus::Canceled;
  } catch (...) {
    return AwaiterStatus::Faulted;
  }
}

void ThrowIfAlreadyCompleted(bool wasPending) {
  if (!wasPending) {
    throw InvalidOperationError("TaskT_TransitionToFinal_AlreadyCompleted");
  }
}

}  // namespace ZoModel
