// How the arguments of a creation reach an Awake system. Numbers travel in their widest type, so
// that `500` finds the system that takes an int64_t.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "core/value_cast.h"

namespace Zo {

template <class T>
concept WholeNumber = std::integral<T> && !std::same_as<T, bool>;

template <class T>
Value ToAwakeArgument(T argument) {
  if constexpr (WholeNumber<T>) {
    return static_cast<int64_t>(argument);
  } else if constexpr (std::floating_point<T>) {
    return static_cast<double>(argument);
  } else {
    return Value(std::move(argument));
  }
}

template <class... Args>
std::array<Value, sizeof...(Args)> AwakeArguments(Args... args) {
  return {ToAwakeArgument(std::move(args))...};
}

template <class T>
struct AwakeParameter : ParameterOf<T> {};

template <WholeNumber T>
struct AwakeParameter<T> {
  static bool Fits(const Value& value) {
    const auto* whole = value.TryAs<int64_t>();
    return whole && static_cast<int64_t>(static_cast<T>(*whole)) == *whole;
  }
  static T Read(const Value& value) { return static_cast<T>(value.As<int64_t>()); }
};

template <std::floating_point T>
struct AwakeParameter<T> {
  static bool Fits(const Value& value) { return value.TryAs<double>() || value.TryAs<int64_t>(); }
  static T Read(const Value& value) {
    const auto* whole = value.TryAs<int64_t>();
    return whole ? static_cast<T>(*whole) : static_cast<T>(value.As<double>());
  }
};

template <>
struct AwakeParameter<std::string_view> : ParameterOf<std::string> {};

// The parameters of a system, as a whole.
template <class... Parameters>
struct Signature {
  static bool Fits(Arguments arguments) {
    [[maybe_unused]] auto next = arguments.begin();
    return arguments.size() == sizeof...(Parameters) &&
           (AwakeParameter<std::remove_cvref_t<Parameters>>::Fits(*next++) && ...);
  }

  static void Call(auto&& function, Arguments arguments) {
    [&]<size_t... Index>(std::index_sequence<Index...>) {
      function(AwakeParameter<std::remove_cvref_t<Parameters>>::Read(arguments[Index])...);
    }(std::index_sequence_for<Parameters...>{});
  }
};

}  // namespace Zo
