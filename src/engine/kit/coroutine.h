// What every coroutine of the game shares: it keeps its object alive, takes its parameters by
// value, and is destroyed when nothing can resume it any more.
#pragma once

#include <coroutine>
#include <type_traits>
#include <utility>

#include "engine/kit/ref.h"

namespace Engine {

// Base of the promise types. A method of a Shared object holds that object until it has finished.
class KeepAlive {
 public:
  KeepAlive() = default;

  template <class First, class... Rest>
  explicit KeepAlive(const First& first, const Rest&...) {
    if constexpr (std::is_base_of_v<Shared, First>) {
      self = RefTo<const Shared>(&first);
    }
  }

 private:
  Ref<const Shared> self;
};

// A lambda's class is still incomplete while its body is compiled; clang-tidy checks its captures.
template <class T>
concept SafeCoroutineObject =
    !requires { sizeof(T); } || std::is_base_of_v<Shared, T> || std::is_empty_v<T>;

// For std::coroutine_traits, which sees the declared parameters with the object first. The only
// reference allowed is that object: a Shared one, or a lambda that captures nothing.
template <class... Parameters>
inline constexpr bool kOutlivesItsCaller = true;

template <class First, class... Rest>
inline constexpr bool kOutlivesItsCaller<First, Rest...> =
    (!std::is_reference_v<First> || SafeCoroutineObject<std::remove_cvref_t<First>>) &&
    (!std::is_reference_v<Rest> && ...);

// The sole right to resume a suspended coroutine. Dropping it destroys the frame.
class SuspendedFrame {
 public:
  SuspendedFrame() = default;
  explicit SuspendedFrame(std::coroutine_handle<> frame);
  SuspendedFrame(SuspendedFrame&& other) noexcept;
  SuspendedFrame& operator=(SuspendedFrame&& other) noexcept;
  ~SuspendedFrame();

  explicit operator bool() const { return frame != nullptr; }

  // Gives up the frame and runs it to its next wait. Does nothing when empty.
  void Resume();

 private:
  struct Registry;

  void Hold(std::coroutine_handle<> suspended);
  std::coroutine_handle<> Release();
  void Destroy();

  std::coroutine_handle<> frame;
  // Held frames are chained so that teardown also reaches those whose object holds what they
  // wait for.
  SuspendedFrame* next = nullptr;
  SuspendedFrame** link = nullptr;
};

}  // namespace Engine
