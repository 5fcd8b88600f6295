// Work that is spread over frames: a coroutine that waits for time, a frame or a web request.
//
//   Routine Turret::FireLoop() {
//     while (true) {
//       Fire();
//       co_await Seconds(0.2);
//     }
//   }
//   firing = Start(FireLoop());
#pragma once

#include <concepts>
#include <coroutine>
#include <exception>

#include "engine/kit/coroutine.h"
#include "engine/kit/ref.h"

namespace Engine {

// What a routine can wait for. It is asked once a frame, from the next frame on. If it also has a
// `Result()`, that is the value of the `co_await`. If it has an `IsDoneAtOnce()`, that is asked at
// the `co_await` itself, and where it holds, the routine goes on in the same frame: a job that a
// worker ends at once then costs no frame.
template <class T>
concept RoutineWait = requires(const T& wait) {
  { wait.IsDone() } -> std::same_as<bool>;
};

class Seconds {
 public:
  explicit Seconds(double seconds);
  bool IsDone() const;

 private:
  double due;
};

struct NextFrame {
  bool IsDone() const { return true; }
};

struct RoutineRun;

// Does nothing until it is started, or awaited by another routine.
class [[nodiscard]] Routine {
 public:
  class Promise;

  Routine() = default;
  explicit operator bool() const { return static_cast<bool>(owner); }

 private:
  friend struct RoutineRun;

  explicit Routine(std::coroutine_handle<Promise> frame) : owner(frame), frame(frame) {}

  SuspendedFrame owner;
  std::coroutine_handle<Promise> frame;
};

// Dropping a handle leaves its routine running.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(const Ref<RoutineRun>& run) : run(run) {}

  bool IsRunning() const;
  // A routine that stops itself goes on as far as its next wait.
  void Stop() const;

 private:
  WeakRef<RoutineRun> run;
};

// Runs the routine to its first wait. What it throws is logged and ends it.
RoutineHandle Start(Routine routine);

class Routine::Promise : KeepAlive {
  struct Pause : std::suspend_always {
    virtual bool IsDone() const = 0;
    void await_suspend(std::coroutine_handle<Promise> waiting) const;
  };

  template <class Wait>
  struct PauseFor final : Pause {
    explicit PauseFor(Wait wait) : wait(std::move(wait)) {}

    bool await_ready() const {
      if constexpr (requires { wait.IsDoneAtOnce(); }) {
        return wait.IsDoneAtOnce();
      } else {
        return false;
      }
    }
    bool IsDone() const override { return wait.IsDone(); }
    auto await_resume() const {
      if constexpr (requires { wait.Result(); }) {
        return wait.Result();
      }
    }

    Wait wait;
  };

  struct Call {
    bool await_ready() const { return !inner; }
    void await_suspend(std::coroutine_handle<Promise> outer) const;
    // Throws what the inner routine threw.
    void await_resume() const;

    Routine inner;
  };

 public:
  using KeepAlive::KeepAlive;

  Routine get_return_object() {
    return Routine(std::coroutine_handle<Promise>::from_promise(*this));
  }
  std::suspend_always initial_suspend() { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() { error = std::current_exception(); }

  template <RoutineWait Wait>
  PauseFor<Wait> await_transform(Wait wait) {
    return PauseFor<Wait>(std::move(wait));
  }
  Call await_transform(Routine inner) { return {std::move(inner)}; }

 private:
  friend struct RoutineRun;

  RoutineRun* run = nullptr;
  std::coroutine_handle<Promise> caller;
  std::exception_ptr error;
};

}  // namespace Engine

template <class... Parameters>
struct std::coroutine_traits<Engine::Routine, Parameters...> {
  static_assert(Engine::kOutlivesItsCaller<Parameters...>,
                "a routine takes its parameters by value, and its object derives from Shared");
  using promise_type = Engine::Routine::Promise;
};
