// Process-wide state that is made on first use and that one teardown clears.
#pragma once

#include "engine/kit/ref.h"

namespace Engine {

// Destroys every global, the newest first, which returns the process to its first state.
// Destructors have no game effects, so no hook, listener or coroutine runs.
void Teardown();

// Has the next teardown call `reset`.
void OnTeardown(void (*reset)());

// The one `T` of the process. Main thread only.
template <class T>
T& Global() {
  static constinit T* object = nullptr;
  if (!object) [[unlikely]] {
    object = new T();
    OnTeardown([] { delete std::exchange(object, nullptr); });
  }
  return *object;
}

// Gives a service the `Instance()` through which the rest of the game reaches it.
template <class T>
class HasInstance {
 public:
  // Empty, and so throwing on use, before the service is awake and after it is gone.
  static Ref<T> Instance() { return Global<Slot>().instance.Lock(); }

 protected:
  void BecomeInstance() { Global<Slot>().instance = RefTo(static_cast<T*>(this)); }

  void ResignInstance() {
    if (Instance().Get() == this) {
      Global<Slot>().instance = {};
    }
  }

 private:
  struct Slot {
    WeakRef<T> instance;
  };
};

}  // namespace Engine
