// The framework's names for small things to do with objects, methods, locks and click events.
#pragma once

#include <functional>
#include <mutex>

#include "core/namespaces.h"
#include "engine/kit/signal.h"

namespace ZoModel {

namespace ObjectHelper {

template <class T>
void Swap(T& t1, T& t2) {
  std::swap(t1, t2);
}

}  // namespace ObjectHelper

namespace MethodInfoHelper {

// A method runs on `object`; a function gets it as its first argument.
void Run(auto method, auto& object, auto&&... parameters) {
  std::invoke(method, object, std::forward<decltype(parameters)>(parameters)...);
}

}  // namespace MethodInfoHelper

namespace ActionHelper {

inline void Add(Signal<>& clickEvent, Action action) {
  clickEvent(std::move(action));
}

}  // namespace ActionHelper

// Takes a lock if it is free, without waiting, and holds it until it is disposed or destroyed.
class TryLock {
 public:
  explicit TryLock(std::recursive_mutex& mutex) : locked(mutex, std::try_to_lock) {}

  bool HasLock() const { return locked.owns_lock(); }
  void Dispose() { locked = {}; }

 private:
  std::unique_lock<std::recursive_mutex> locked;
};

}  // namespace ZoModel
