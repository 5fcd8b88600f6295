// A component that owns at most one component of each class, and disposes them with itself.
#pragma once

#include <typeindex>
#include <vector>

#include "core/components/component_factory.h"
#include "core/ordered_map.h"

namespace Zo {

template <class Layer>
class Entity : public ComponentWithId<Layer> {
 public:
  using AnyComponent = Ref<Component<Layer>>;

  Entity() = default;
  explicit Entity(int64_t id) : ComponentWithId<Layer>(id) {}

  // Creates a K, pooled if this entity is, and passes the arguments to its Awake. It can be found
  // with GetComponent only after that. Throws when there already is a K.
  template <std::derived_from<Component<Layer>> K, class... Args>
    requires std::default_initializable<K>
  Ref<K> AddComponent(Args... args) {
    return AddComponent(ComponentType<Layer>::template Of<K>(), AwakeArguments(std::move(args)...))
        .template As<K>();
  }
  AnyComponent AddComponent(const ComponentType<Layer>& type, Arguments arguments = {});
  // Takes over a component that the caller made.
  AnyComponent AddComponent(const AnyComponent& component);

  // The component of exactly this class, or nothing.
  template <std::derived_from<Component<Layer>> K>
  Ref<K> GetComponent() const {
    return GetComponent(typeid(K)).template As<K>();
  }
  AnyComponent GetComponent(std::type_index type) const;
  // In the order in which they were added.
  std::vector<AnyComponent> GetComponents() const;

  // Disposes the component, if there is one.
  template <std::derived_from<Component<Layer>> K>
  void RemoveComponent() {
    RemoveComponent(typeid(K));
  }
  void RemoveComponent(std::type_index type);

  // Afterwards the entity has only the components that are stored with it.
  void EndInit() override;
  void WriteDocument(Document& document, Secrets secrets) const override;
  void ReadDocument(const Document& document) override;

 private:
  void DisposeComponents() final;
  void ThrowIfPresent(const std::type_info& type) const;

  OrderedMap<std::type_index, AnyComponent> componentDict;
};

// The root entity of a layer, which holds its long-lived services.
template <class Layer>
class Scene final : public Entity<Layer> {
 public:
  using Entity<Layer>::Entity;

  static void VisitFields(auto& self, auto&& visit) { visit(Field{"Name"}, self.Name); }

  std::string Name;
};

extern template class Entity<ModelLayer>;
extern template class Entity<HotfixLayer>;

}  // namespace Zo
