// Hands a Value to a function as the type that its parameter declares.
#pragma once

#include <memory>
#include <span>
#include <type_traits>

#include "core/namespaces.h"
#include "engine/kit/value.h"

namespace ZoModel {

using Arguments = std::span<const Value>;

// `T` or `const T&`: the value must be there.
template <class T>
struct ParameterOf {
  static bool Fits(const Value& value) { return value.TryAs<T>() != nullptr; }
  static const T& Read(const Value& value) { return value.As<T>(); }
};

// `const T*`: null for an empty value.
template <class T>
struct ParameterOf<const T*> {
  static bool Fits(const Value& value) { return !value || value.TryAs<T>(); }
  static const T* Read(const Value& value) { return value ? &value.As<T>() : nullptr; }
};

// `Ref<T>`: the object itself, to keep or to change; empty for an empty value.
template <class T>
struct ParameterOf<Ref<T>> : ParameterOf<const std::remove_const_t<T>*> {
  static Ref<T> Read(const Value& value) {
    return Ref<T>(std::const_pointer_cast<T>(value.Share<std::remove_const_t<T>>().Pointer()));
  }
};

// `Value`: anything.
template <>
struct ParameterOf<Value> {
  static bool Fits(const Value&) { return true; }
  static const Value& Read(const Value& value) { return value; }
};

// Throws InvalidCastError when the value is of another type.
template <class Parameter>
decltype(auto) ValueCast(const Value& value) {
  return ParameterOf<std::remove_cvref_t<Parameter>>::Read(value);
}

}  // namespace ZoModel
