// A function to call later, which holds its owner weakly and does nothing once the owner is gone.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>

#include "engine/kit/ref.h"

namespace Engine {

//   Action(this, &Window::Close)           a method
//   Action(this, &Window::Select, index)   a method, with its leading arguments copied now
//   Action(this, [this] { ... })           a lambda that needs the owner
//   Action([] { ... })                     a function that needs nobody
//
// The function may leave out the callback's own arguments, and what it returns is dropped, so a
// coroutine serves as well.
template <class... Args>
class Callback {
 public:
  Callback() = default;

  template <class Function>
    requires(!std::same_as<Function, Callback> &&
             (std::invocable<Function&, Args...> || std::invocable<Function&>))
  Callback(Function function) : target(std::make_shared<Bound<Function>>(std::move(function))) {}

  template <std::derived_from<Shared> Owner, class Function, class... Leading>
  Callback(Owner* owner, Function function, Leading... leading) {
    if constexpr (std::is_member_function_pointer_v<Function>) {
      target = std::make_shared<Bound<Function, Owner*, Leading...>>(function, owner,
                                                                     std::move(leading)...);
    } else {
      target =
          std::make_shared<Bound<Function, Leading...>>(std::move(function), std::move(leading)...);
    }
    target->owner = RefTo<const Shared>(owner);
    target->hasOwner = true;
  }

  // Does nothing when empty. The function and its owner stay alive while it runs.
  void operator()(Args... args) const {
    const std::shared_ptr<Target> running = target;
    if (!running) {
      return;
    }
    const Ref<const Shared> owner = running->owner.Lock();
    if (owner || !running->hasOwner) {
      running->Call(std::forward<Args>(args)...);
    }
  }

  // Whether a call would reach a function.
  explicit operator bool() const { return target && (!target->hasOwner || target->owner.Lock()); }

  // Copies are equal, and so are two callbacks to the same method of the same object.
  bool operator==(const Callback& other) const {
    return target == other.target || (*this && other && target->Equals(*other.target));
  }

 private:
  struct Target {
    virtual ~Target() = default;
    virtual void Call(Args... args) = 0;
    virtual bool Equals(const Target& other) const = 0;

    WeakRef<const Shared> owner;
    bool hasOwner = false;
  };

  template <class Function, class... Leading>
  struct Bound final : Target {
    explicit Bound(Function function, Leading... leading)
        : function(std::move(function)), leading(std::move(leading)...) {}

    void Call([[maybe_unused]] Args... args) override {
      std::apply(
          [&](Leading&... first) {
            if constexpr (std::invocable<Function&, Leading&..., Args...>) {
              static_cast<void>(std::invoke(function, first..., std::forward<Args>(args)...));
            } else {
              static_cast<void>(std::invoke(function, first...));
            }
          },
          leading);
    }

    bool Equals([[maybe_unused]] const Target& other) const override {
      // Only plain functions and methods have an identity: pointers with nothing else bound.
      if constexpr (std::is_scalar_v<Function> && (std::is_pointer_v<Leading> && ...)) {
        const auto* same = dynamic_cast<const Bound*>(&other);
        return same && same->function == function && same->leading == leading;
      }
      return false;
    }

    Function function;
    std::tuple<Leading...> leading;
  };

  std::shared_ptr<Target> target;
};

using Action = Callback<>;

}  // namespace Engine
