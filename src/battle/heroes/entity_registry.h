// Entities by id, for the components that keep a table of them.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "core/namespaces.h"
#include "engine/kit/ref.h"

namespace ZoModel {

template <class T>
class EntityRegistry {
 public:
  // One that already has the id is disposed.
  void Put(int64_t id, const Ref<T>& entity) {
    if (Get(id) != entity) {
      Remove(id);
      entities.emplace(id, entity);
    }
  }

  // Empty when there is none.
  Ref<T> Get(int64_t id) const {
    const auto found = entities.find(id);
    return found == entities.end() ? nullptr : found->second;
  }

  std::vector<Ref<T>> GetAll() const {
    std::vector<Ref<T>> all;
    all.reserve(entities.size());
    for (const auto& [id, entity] : entities) {
      all.push_back(entity);
    }
    return all;
  }

  int Count() const { return static_cast<int>(entities.size()); }

  void Remove(int64_t id) {
    if (const auto entry = entities.extract(id)) {
      entry.mapped()->Dispose();
    }
  }
  void RemoveNoDispose(int64_t id) { entities.erase(id); }
  void RemoveAll() {
    for (const auto& [id, entity] : std::exchange(entities, {})) {
      entity->Dispose();
    }
  }

 private:
  std::map<int64_t, Ref<T>> entities;
};

}  // namespace ZoModel
