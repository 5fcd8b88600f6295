// Keeps, for its owner, the list of the entities that hold every component of a filter:
//
//   struct Movers : AFilter<Legs, Goal> {};
//   AddFilter<Movers>(types, "Herd");   for the FilterComponent of a Herd
#pragma once

#include <typeindex>

#include "core/collections.h"
#include "core/components/entity.h"
#include "core/components/type_table.h"

namespace ZoModel {

template <std::derived_from<Component>... Required>
struct AFilter {
  static std::vector<std::type_index> GetFilter() { return {typeid(Required)...}; }
};

struct FilterAttribute {
  std::string ManagerTypeName;
  std::type_index filter;
  std::vector<std::type_index> required;
};

template <class Filter>
void AddFilter(TypeTable& types, std::string managerTypeName) {
  types.Add(FilterAttribute{std::move(managerTypeName), typeid(Filter), Filter::GetFilter()});
}

class FilterComponent : public Component {
 public:
  // Reads the filters afresh and keeps the lists.
  void Load();

  void Add(const Ref<Entity>& entity);
  void Remove(const Ref<Entity>& entity);
  void OnAddComponent(const Ref<Entity>& entity, std::type_index componentType);
  void OnRemoveComponent(const Ref<Entity>& entity, std::type_index componentType);
  void Clear() { filterEntitys.Clear(); }

  // A copy, so the caller may change the entities as it walks them.
  std::vector<Ref<Entity>> GetByFilter(std::type_index filter) const {
    return filterEntitys.GetAll(filter);
  }

 private:
  void ListIfMatching(const Ref<Entity>& entity, std::type_index filter);
  void OnDispose() override { Clear(); }

  MultiMap<std::type_index, std::type_index> filterComponets;
  MultiMap<std::type_index, std::type_index> componentFilters;
  MultiMap<std::type_index, Ref<Entity>> filterEntitys;
};

// Reports its changes to the FilterComponent that is its parent's parent, if there is one.
class FilterEntity : public Entity {
 public:
  template <std::derived_from<Component> K, class... Args>
  Ref<K> AddComponent(Args... args) {
    const Ref<K> added = Entity::AddComponent<K>(std::move(args)...);
    ReportAdded(*added);
    return added;
  }
  AnyComponent AddComponent(const AnyComponent& component);

  template <std::derived_from<Component> K>
  void RemoveComponent() {
    RemoveComponent(typeid(K));
  }
  void RemoveComponent(std::type_index type);

 private:
  Ref<FilterComponent> Filters() const;
  void ReportAdded(const Component& component);
};

}  // namespace ZoModel
