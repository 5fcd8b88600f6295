// Questions about a task's status, tasks that are ready-made, and a task as the key of a hash map.
#pragma once

#include "core/tasks/task.h"

namespace ZoModel::AwaiterStatusExtensions {

constexpr bool IsCompleted(AwaiterStatus status) {
  return status != AwaiterStatus::Pending;
}

constexpr bool IsCompletedSuccessfully(AwaiterStatus status) {
  return status == AwaiterStatus::Succeeded;
}

constexpr bool IsCanceled(AwaiterStatus status) {
  return status == AwaiterStatus::Canceled;
}

constexpr bool IsFaulted(AwaiterStatus status) {
  return status == AwaiterStatus::Faulted;
}

}  // namespace ZoModel::AwaiterStatusExtensions

namespace ZoModel {

struct CompletedTasks {
  static ZoTask<bool> True() { return ZoTask<bool>::FromResult(true); }
  static ZoTask<bool> False() { return ZoTask<bool>::FromResult(false); }
  static ZoTask<int> Zero() { return ZoTask<int>::FromResult(0); }
  static ZoTask<int> MinusOne() { return ZoTask<int>::FromResult(-1); }
  static ZoTask<int> One() { return ZoTask<int>::FromResult(1); }
};

}  // namespace ZoModel

// By its producer, like equality, so it does not change when the task completes.
template <class T>
struct std::hash<ZoModel::ZoTask<T>> {
  size_t operator()(const ZoModel::ZoTask<T>& task) const {
    if (task.state) {
      return std::hash<const void*>{}(task.state.get());
    }
    if constexpr (std::is_void_v<T>) {
      return 0;
    } else {
      return std::hash<T>{}(*task.result);
    }
  }
};
