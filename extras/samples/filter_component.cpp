#include "samples/filter_component.h"

#include "core/components/game.h"

namespace ZoModel {

void FilterComponent::Load() {
  filterComponets.Clear();
  componentFilters.Clear();
  const Component& owner = *Parent();
  const std::string ownerName = ShortTypeName(typeid(owner));
  for (const FilterAttribute& row : Game::EventSystem()->GetTypes<FilterAttribute>()) {
    if (row.ManagerTypeName != ownerName) {
      continue;
    }
    for (const std::type_index type : row.required) {
      filterComponets.Add(row.filter, type);
      componentFilters.Add(type, row.filter);
    }
  }
}

void FilterComponent::Add(const Ref<Entity>& entity) {
  for (const auto& [filter, required] : filterComponets.GetDictionary()) {
    ListIfMatching(entity, filter);
  }
}

void FilterComponent::Remove(const Ref<Entity>& entity) {
  const auto& lists = filterEntitys.GetDictionary();
  // Steps on first, as a list goes with its last entity.
  for (auto list = lists.begin(); list != lists.end();) {
    filterEntitys.Remove(std::type_index(list++->first), entity);
  }
}

void FilterComponent::OnAddComponent(const Ref<Entity>& entity, std::type_index componentType) {
  for (const std::type_index filter : componentFilters.GetAll(componentType)) {
    ListIfMatching(entity, filter);
  }
}

void FilterComponent::OnRemoveComponent(const Ref<Entity>& entity, std::type_index componentType) {
  for (const std::type_index filter : componentFilters.GetAll(componentType)) {
    filterEntitys.Remove(filter, entity);
  }
}

void FilterComponent::ListIfMatching(const Ref<Entity>& entity, std::type_index filter) {
  const auto isHeld = [&](std::type_index type) { return entity->GetComponent(type) != nullptr; };
  if (std::ranges::all_of(*filterComponets[filter], isHeld) &&
      !filterEntitys.Contains(filter, entity)) {
    filterEntitys.Add(filter, entity);
  }
}

Ref<Component> FilterEntity::AddComponent(const AnyComponent& component) {
  ReportAdded(*Entity::AddComponent(component));
  return component;
}

void FilterEntity::RemoveComponent(std::type_index type) {
  Entity::RemoveComponent(type);
  if (const Ref<FilterComponent> filters = Filters()) {
    filters->OnRemoveComponent(RefTo(this), type);
  }
}

void FilterEntity::ReportAdded(const Component& component) {
  if (const Ref<FilterComponent> filters = Filters()) {
    filters->OnAddComponent(RefTo(this), typeid(component));
  }
}

Ref<FilterComponent> FilterEntity::Filters() const {
  return Parent() ? Parent()->GetParent<FilterComponent>() : nullptr;
}

}  // namespace ZoModel
