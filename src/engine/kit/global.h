// Process-wide state that is made on first use and that one teardown clears.
#pragma once

#include "engine/kit/ref.h"

namespace Engine {

// Destroys every global, the newest first, which returns the process to its first state.
// Destructors have no game effects, so no hook, listener or coroutine runs. True where something
// has been left behind since the process began (see `LeaveBehind`).
bool Teardown();

// Has the next teardown call `reset`.
void OnTeardown(void (*reset)());

// Says that something goes on that teardown could not end (a thread blocked in a call that nothing
// can cut short). It may still use the process's statics, so the process must not destroy them.
// From any thread.
void LeaveBehind();

// The program's end, for its `main`, on its error path too: flushes the standard streams and tears
// the game down. Where something is left behind, the process ends here with `status` and without
// destroying its statics (`std::_Exit`), which that thing may still use; otherwise it returns
// `status`. An end that a signal or a close asked for has a bound besides (`EndWatch`), which
// this ends: the rest of the exit is the C library's.
int EndProgram(int status);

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
