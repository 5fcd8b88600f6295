// Gives the nodes, widgets and assets that a node refers to by key.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/value_cast.h"
#include "engine/scene/node.h"

struct ReferenceCollectorData {
  std::string key;
  // A Node, or a Ref to a widget or an asset.
  Engine::Value gameObject;
};

struct ReferenceCollectorDataComparer {
  bool operator()(const ReferenceCollectorData& a, const ReferenceCollectorData& b) const {
    return a.key < b.key;
  }
};

class ReferenceCollector : public Engine::Behaviour {
 public:
  // Replaces what the key stood for.
  void Add(std::string key, Engine::Value object);

  // A Node, or else a Ref<T>. Empty when the key is absent or stands for something else.
  template <class T>
  auto Get(std::string_view key) const {
    const Engine::Value object = Find(key);
    if constexpr (std::same_as<T, Engine::Node>) {
      return object.TryAs<T>() ? object.As<T>() : T();
    } else {
      return ZoModel::ValueCast<Engine::Ref<T>>(object.TryAs<T>() ? object : nullptr);
    }
  }

 private:
  Engine::Value Find(std::string_view key) const;

  // Sorted by key.
  std::vector<ReferenceCollectorData> data;
};
