// Shared ownership that throws, where a raw pointer would crash, when it is used empty.
#pragma once

#include <concepts>
#include <memory>
#include <utility>

#include "engine/kit/errors.h"

namespace Engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  explicit Ref(std::shared_ptr<T> object) : object(std::move(object)) {}

  template <class Derived>
    requires std::convertible_to<Derived*, T*>
  Ref(Ref<Derived> other) : object(std::move(other.object)) {}

  T& operator*() const {
    if (!object) [[unlikely]] {
      ThrowMissing(typeid(T*));
    }
    return *object;
  }
  T* operator->() const { return &**this; }
  explicit operator bool() const { return object != nullptr; }

  // Null when empty.
  T* Get() const { return object.get(); }
  const std::shared_ptr<T>& Pointer() const { return object; }

  // True when nobody else holds the object, which is when a pool may hand it out again.
  bool IsSoleOwner() const { return object.use_count() == 1; }

  // Empty when the object is no `Other`.
  template <class Other>
  Ref<Other> As() const {
    return Ref<Other>(std::dynamic_pointer_cast<Other>(object));
  }

  // A reference to one member that keeps the whole object alive.
  template <class Field, class Class>
  Ref<Field> Member(Field Class::* member) const {
    return Ref<Field>(std::shared_ptr<Field>(object, &((**this).*member)));
  }

  template <class Other>
  bool operator==(const Ref<Other>& other) const {
    return object == other.object;
  }
  bool operator==(std::nullptr_t) const { return !object; }

 private:
  template <class>
  friend class Ref;

  std::shared_ptr<T> object;
};

template <class T, class... Args>
Ref<T> MakeRef(Args&&... args) {
  return Ref<T>(std::make_shared<T>(std::forward<Args>(args)...));
}

// A back-pointer: it does not keep its object alive.
template <class T>
class WeakRef {
 public:
  WeakRef() = default;

  template <class Derived>
    requires std::convertible_to<Derived*, T*>
  WeakRef(const Ref<Derived>& strong) : object(strong.Pointer()) {}

  // Empty once the object is gone.
  Ref<T> Lock() const { return Ref<T>(object.lock()); }

 private:
  std::weak_ptr<T> object;
};

// Base of whatever owns callbacks or runs coroutines. It is made with MakeRef, and can refer to
// itself once its constructor has returned.
class Shared : public std::enable_shared_from_this<Shared> {
 public:
  virtual ~Shared() = default;
};

// The reference to an object of which only `this` is at hand.
template <std::derived_from<Shared> T>
Ref<T> RefTo(T* object) {
  const auto owner = object ? object->weak_from_this().lock() : nullptr;
  if (!owner) {
    ThrowMissing(typeid(T*));
  }
  return Ref<T>(std::shared_ptr<T>(owner, object));
}

}  // namespace Engine
