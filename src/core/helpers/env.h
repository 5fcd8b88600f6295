// A bag of values of any type, by key.
#pragma once

#include "core/ordered_map.h"
#include "core/text/format.h"
#include "engine/kit/value.h"

namespace ZoModel {

enum class EnvKey { ChannelError };

class Env {
 public:
  // Throws when the key is absent.
  const Value& operator[](EnvKey key) const { return values.At(key); }

  // Both replace.
  void Set(EnvKey key, Value value) { values[key] = std::move(value); }
  void Add(EnvKey key, Value value) { Set(key, std::move(value)); }

  bool ContainKey(EnvKey key) const { return values.ContainsKey(key); }
  void Remove(EnvKey key) { values.Remove(key); }

  // Empty when there is no value. Throws InvalidCastError when it is no T.
  template <class T>
  Ref<const T> Get(EnvKey key) const {
    const Value value = ContainKey(key) ? values.At(key) : Value();
    try {
      return value.Share<T>();
    } catch (const InvalidCastError&) {
      std::throw_with_nested(InvalidCastError(
          Format("不能把{0}转换为{1}", FullTypeName(value.Type()), FullTypeName(typeid(T)))));
    }
  }

  auto begin() const { return values.begin(); }
  auto end() const { return values.end(); }

 private:
  OrderedMap<EnvKey, Value> values;
};

}  // namespace ZoModel
