// The checked payload of bus events and window messages.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/kit/ref.h"

namespace Engine {

// Copies of a Value share one object. Made from a Ref<T> it shares that T; made from anything else
// it holds a copy. Every kind of text is held as a std::string.
class Value {
 public:
  Value() = default;
  Value(std::nullptr_t) {}
  Value(const char* text) : Value(std::string(text)) {}
  Value(std::string_view text) : Value(std::string(text)) {}

  template <class T>
  Value(const Ref<T>& shared) : object(shared.Pointer()), kind(&kKind<std::remove_const_t<T>>) {}

  template <class T>
    requires(!std::is_same_v<T, Value> && !std::is_pointer_v<T>)
  Value(T value) : Value(MakeRef<T>(std::move(value))) {}

  explicit operator bool() const { return object != nullptr; }
  // `void` when empty.
  const std::type_info& Type() const { return object ? kind->type : typeid(void); }

  // Null unless the value is a T, or of a class derived from a polymorphic T.
  template <class T>
  const T* TryAs() const {
    if (Type() == typeid(T)) {
      return static_cast<const T*>(object.get());
    }
    if constexpr (std::is_polymorphic_v<T>) {
      return object ? FindBase<T>() : nullptr;
    }
    return nullptr;
  }

  // Throws InvalidCastError when the value is empty or no T.
  template <class T>
  const T& As() const {
    const T* value = TryAs<T>();
    if (!value) {
      ThrowInvalidCast(Type(), typeid(T));
    }
    return *value;
  }

  // The held object itself, empty when the value is. Throws when it is no T.
  template <class T>
  Ref<const T> Share() const {
    return object ? Ref<const T>(std::shared_ptr<const T>(object, &As<T>())) : nullptr;
  }

 private:
  struct Kind {
    const std::type_info& type;
    void (*throwPointer)(const void*);
  };

  template <class T>
  static constexpr Kind kKind{typeid(T), [](const void* p) { throw static_cast<const T*>(p); }};

  // A catch clause is the language's only way to convert an erased type to one of its bases.
  template <class Base>
  const Base* FindBase() const {
    try {
      kind->throwPointer(object.get());
    } catch (const Base* base) {
      return base;
    } catch (...) {
    }
    return nullptr;
  }

  std::shared_ptr<const void> object;
  const Kind* kind = nullptr;
};

}  // namespace Engine
