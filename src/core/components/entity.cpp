#include "core/components/entity.h"

#include "core/components/game.h"
#include "core/log.h"

namespace Zo {
namespace {

constexpr std::string_view kComponentsKey = "C";
constexpr std::string_view kClassKey = "_t";

bool IsStored(const auto& component) {
  return static_cast<bool>(component.template As<ISerializeToEntity>());
}

const std::type_info& ClassOf(const Shared& object) {
  return typeid(object);
}

template <class Layer>
const ComponentType<Layer>& StoredClassOf(const Document& document) {
  const Document* name = document.Find(kClassKey);
  for (const auto& row : Game<Layer>::EventSystem()->template GetTypes<StoredClass<Layer>>()) {
    if (name && ShortTypeName(row.type->info) == name->text) {
      return *row.type;
    }
  }
  throw FormatError(Format("no stored component is called \"{0}\"", name ? name->text : ""));
}

}  // namespace

template <class Layer>
auto Entity<Layer>::AddComponent(const ComponentType<Layer>& type, Arguments arguments)
    -> AnyComponent {
  ThrowIfPresent(type.info);
  const AnyComponent self = RefTo(this);
  const AnyComponent component = ComponentFactory<Layer>::CreateWithParent(
      type, self, static_cast<Pooled>(this->IsFromPool()), arguments);
  return componentDict.Add(type.info, component);
}

template <class Layer>
auto Entity<Layer>::AddComponent(const AnyComponent& component) -> AnyComponent {
  ThrowIfPresent(ClassOf(*component));
  component->SetParent(RefTo(this));
  return componentDict.Add(ClassOf(*component), component);
}

template <class Layer>
auto Entity<Layer>::GetComponent(std::type_index type) const -> AnyComponent {
  const AnyComponent* component = componentDict.TryGet(type);
  return component ? *component : nullptr;
}

template <class Layer>
auto Entity<Layer>::GetComponents() const -> std::vector<AnyComponent> {
  std::vector<AnyComponent> components;
  for (const auto& [type, component] : componentDict) {
    components.push_back(component);
  }
  return components;
}

template <class Layer>
void Entity<Layer>::RemoveComponent(std::type_index type) {
  const AnyComponent component = GetComponent(type);
  if (component && !this->IsDisposed()) {
    componentDict.Remove(type);
    component->Dispose();
  }
}

template <class Layer>
void Entity<Layer>::EndInit() {
  Component<Layer>::EndInit();
  Log<Layer>::Guarded([this] {
    for (const auto& [type, component] : std::exchange(componentDict, {})) {
      if (IsStored(component)) {
        AddComponent(component);
      }
    }
  });
}

template <class Layer>
void Entity<Layer>::WriteDocument(Document& document, Secrets secrets) const {
  ComponentWithId<Layer>::WriteDocument(document, secrets);
  Document stored(Document::Kind::List);
  for (const auto& [type, component] : componentDict) {
    if (IsStored(component)) {
      Document& member = stored.items.emplace_back(Document::Kind::Object);
      member.Add(kClassKey, Document::From(ShortTypeName(ClassOf(*component))));
      component->WriteDocument(member, secrets);
    }
  }
  if (!stored.items.empty()) {
    document.Add(kComponentsKey, std::move(stored));
  }
}

template <class Layer>
void Entity<Layer>::ReadDocument(const Document& document) {
  ComponentWithId<Layer>::ReadDocument(document);
  if (const Document* stored = document.Find(kComponentsKey)) {
    for (const Document& member : stored->items) {
      const AnyComponent component = Component<Layer>::Construct(StoredClassOf<Layer>(member));
      member.ReadInto(*component);
      AddComponent(component);
    }
  }
}

template <class Layer>
void Entity<Layer>::DisposeComponents() {
  for (const AnyComponent& component : GetComponents()) {
    Log<Layer>::Guarded([&] { component->Dispose(); });
  }
  componentDict.Clear();
}

template <class Layer>
void Entity<Layer>::ThrowIfPresent(const std::type_info& type) const {
  if (componentDict.ContainsKey(type)) {
    throw InvalidOperationError(
        Format("AddComponent, component already exist, id: {0}, component: {1}", this->Id,
               ShortTypeName(type)));
  }
}

template class Entity<ModelLayer>;
template class Entity<HotfixLayer>;

}  // namespace Zo
