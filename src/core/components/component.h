// The base of every service, session and game object. A component is made by the ComponentFactory
// or by Entity::AddComponent, and lives until it is disposed.
#pragma once

#include <cstdint>
#include <string>
#include <typeinfo>

#include "core/namespaces.h"
#include "core/text/document.h"
#include "engine/kit/callback.h"
#include "engine/kit/global.h"
#include "engine/scene/node.h"

namespace ZoModel {

// A base for components that bring their own ViewObject and need no placeholder.
struct HideInHierarchy {};

// A base for components that are stored in their entity's document.
struct ISerializeToEntity {};

// Leads from a placeholder back to its component.
struct ComponentView : Behaviour {
  WeakRef<Shared> Component;
};

// The scene's root object "Global", which is made if the scene has none.
Node GlobalNode();

}  // namespace ZoModel

namespace Zo {

template <class Layer>
class Object : public Shared {
 public:
  // Around the filling of an object from a document.
  virtual void BeginInit() {}
  virtual void EndInit() {}

  virtual std::string ToString() const;

  virtual void WriteDocument(Document&, Secrets) const {}
  virtual void ReadDocument(const Document&) {}
};

// A component's class as a value.
template <class Layer>
struct ComponentType {
  template <std::derived_from<Component<Layer>> T>
  static const ComponentType& Of();

  const std::type_info& info;
  bool isHiddenInHierarchy;
  // Null for a class whose constructor needs arguments.
  Component<Layer>* (*allocate)() = nullptr;
  // Null unless the class has VisitFields.
  void (*writeFields)(const Component<Layer>&, Document&, Secrets) = nullptr;
  void (*readFields)(Component<Layer>&, const Document&) = nullptr;
};

template <class Layer>
class Component : public Object<Layer> {
 public:
  using OwnLayer = Layer;

  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // A component with its placeholder that is neither registered nor awake. Only such a one may have
  // constructor arguments.
  template <std::derived_from<Component> T, class... Args>
  static Ref<T> Construct(Args&&... args) {
    return Adopt(new T(std::forward<Args>(args)...), ComponentType<Layer>::template Of<T>())
        .template As<T>();
  }
  static Ref<Component> Construct(const ComponentType<Layer>& type);

  // New for each life of a pooled component, and 0 once it is disposed.
  int64_t InstanceId() const { return instanceId; }
  bool IsDisposed() const { return instanceId == 0; }

  bool IsFromPool() const { return isFromPool; }
  void SetIsFromPool(bool fromPool);

  Ref<Component> Parent() const { return parent.Lock(); }
  // The view object moves under the parent's, or under "Global" when there is no parent.
  void SetParent(const Ref<Component>& newParent);

  // Both are empty when the parent is of another class.
  template <class T>
  Ref<T> GetParent() const {
    return Parent().template As<T>();
  }
  Ref<Entity<Layer>> GetEntity() const;

  // Runs the Destroy systems, leaves the event system, and then goes to the pool or destroys its
  // view object. A second call does nothing. It may free the component, so a method that goes on
  // afterwards holds `RefTo(this)`, as callbacks, systems and coroutines already do.
  void Dispose();

  // Runs the Deserialize systems.
  void EndInit() override;
  // The JSON text of its document.
  std::string ToString() const override;
  void WriteDocument(Document& document, Secrets secrets) const override;
  void ReadDocument(const Document& document) override;

  // An empty placeholder, until a component that shows something puts its own node here.
  Node ViewObject;

 protected:
  Component();

  // The class's own share of Dispose. It comes last, when IsDisposed is already true.
  virtual void OnDispose() {}

 private:
  friend class ObjectPool<Layer>;

  static Ref<Component> Adopt(Component* allocated, const ComponentType<Layer>& type);
  static Ref<Component> CutOffWeakReferences(Ref<Component> soleOwner);
  virtual void DisposeComponents() {}

  int64_t instanceId;
  bool isFromPool = false;
  bool isDisposing = false;
  WeakRef<Component> parent;
  Node placeholder;
  const ComponentType<Layer>* ownType = nullptr;
};

template <class Layer>
class ComponentWithId : public Component<Layer> {
 public:
  void WriteDocument(Document& document, Secrets secrets) const override;
  void ReadDocument(const Document& document) override;

  int64_t Id;

 protected:
  // The model layer starts with the instance id, the hotfix layer with 0.
  ComponentWithId() : Id(std::same_as<Layer, ModelLayer> ? this->InstanceId() : 0) {}
  explicit ComponentWithId(int64_t id) : Id(id) {}
};

template <class Layer>
template <std::derived_from<Component<Layer>> T>
const ComponentType<Layer>& ComponentType<Layer>::Of() {
  static constexpr ComponentType kType = [] {
    ComponentType type{typeid(T), std::is_base_of_v<HideInHierarchy, T>};
    if constexpr (std::is_default_constructible_v<T>) {
      type.allocate = []() -> Component<Layer>* { return new T(); };
    }
    if constexpr (Record<T>) {
      type.writeFields = [](const Component<Layer>& self, Document& document, Secrets secrets) {
        document.WriteFields(static_cast<const T&>(self), secrets);
      };
      type.readFields = [](Component<Layer>& self, const Document& document) {
        document.ReadFields(static_cast<T&>(self));
      };
    }
    return type;
  }();
  return kType;
}

extern template class Component<ModelLayer>;
extern template class Component<HotfixLayer>;

}  // namespace Zo
