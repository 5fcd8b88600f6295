// A callback on the bus, typed by the parameter of its function.
#pragma once

#include <tuple>

#include "core/value_cast.h"
#include "engine/kit/callback.h"

namespace KwFramework::Adaptor {

class AActionAdaptor {
 public:
  virtual ~AActionAdaptor() = default;

  // Throws InvalidCastError when the value is not what the function takes.
  virtual void Invoke(const Value& value) const = 0;
  // The same function on the same owner.
  virtual bool Equals(const AActionAdaptor& other) const = 0;
  // False once the owner is gone.
  virtual bool IsAlive() const = 0;
};

template <class... Parameter>
class ActionAdaptor final : public AActionAdaptor {
 public:
  static_assert(sizeof...(Parameter) <= 1, "a listener takes the value or nothing");

  explicit ActionAdaptor(auto... parts) : action(std::move(parts)...) {}

  void Invoke([[maybe_unused]] const Value& value) const override {
    if (action) {
      action(ValueCast<Parameter>(value)...);
    }
  }

  bool Equals(const AActionAdaptor& other) const override {
    const auto* same = dynamic_cast<const ActionAdaptor*>(&other);
    return same && same->action == action;
  }

  bool IsAlive() const override { return static_cast<bool>(action); }

 private:
  Callback<Parameter...> action;
};

// The adaptor for a function, a method or a lambda.
template <class Function>
struct AdaptorFor : AdaptorFor<decltype(&Function::operator())> {};

template <class Result, class... Parameter>
struct AdaptorFor<Result (*)(Parameter...)> {
  using Type = ActionAdaptor<Parameter...>;
};

template <class Result, class Class, class... Parameter>
struct AdaptorFor<Result (Class::*)(Parameter...)> : AdaptorFor<Result (*)(Parameter...)> {};

template <class Result, class Class, class... Parameter>
struct AdaptorFor<Result (Class::*)(Parameter...) const> : AdaptorFor<Result (*)(Parameter...)> {};

}  // namespace KwFramework::Adaptor

namespace KwFramework::DataListener {

// Made like a Callback: `{this, &Bag::OnItems}`, `{this, [this] { ... }}` or a function alone.
// The function takes nothing, a `const T&`, a `const T*` or `Ref<T>` if the value may be empty, or
// the `const Value&` itself.
class Listener {
 public:
  template <class Function>
    requires(!std::same_as<Function, Listener>)
  Listener(Function function)
      : adaptor(MakeRef<typename Adaptor::AdaptorFor<Function>::Type>(std::move(function))) {}

  template <std::derived_from<Shared> Owner, class Function>
  Listener(Owner* owner, Function function)
      : adaptor(MakeRef<typename Adaptor::AdaptorFor<Function>::Type>(owner, std::move(function))) {
  }

  void operator()(const Value& value) const { adaptor->Invoke(value); }
  bool IsAlive() const { return adaptor->IsAlive(); }
  bool operator==(const Listener& other) const { return adaptor->Equals(*other.adaptor); }

 private:
  Ref<const Adaptor::AActionAdaptor> adaptor;
};

}  // namespace KwFramework::DataListener
