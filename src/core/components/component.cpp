#include "core/components/component.h"

#include "core/components/game.h"
#include "core/components/object_pool.h"
#include "core/helpers/id_generater.h"
#include "core/text/json_helper.h"

Engine::Node ZoModel::GlobalNode() {
  struct Root {
    Node node;
  };
  Node& root = Global<Root>().node;
  if (!root) {
    const Node found = Node::FindAnywhere("/Global");
    root = found ? found : Node::Create("Global");
  }
  return root;
}

namespace Zo {
namespace {

constexpr std::string_view kIdKey = "_id";

// Can be told to let the object go on to another owner.
struct Deleter {
  void operator()(const Shared* object) const {
    if (!spares) {
      delete object;
    }
  }

  bool spares = false;
};

template <class T>
Ref<T> Own(T* object) {
  return Ref<T>(std::shared_ptr<T>(object, Deleter{}));
}

}  // namespace

template <class Layer>
std::string Object<Layer>::ToString() const {
  return std::same_as<Layer, ModelLayer> ? FullTypeName(typeid(*this)) : JsonHelper::ToJson(*this);
}

template <class Layer>
Component<Layer>::Component() : instanceId(IdGenerater::GenerateInstanceId()) {}

template <class Layer>
Ref<Component<Layer>> Component<Layer>::Construct(const ComponentType<Layer>& type) {
  if (!type.allocate) {
    throw InvalidOperationError(FullTypeName(type.info) + " cannot be made without arguments");
  }
  return Adopt(type.allocate(), type);
}

template <class Layer>
Ref<Component<Layer>> Component<Layer>::Adopt(Component* allocated,
                                              const ComponentType<Layer>& type) {
  const Ref<Component> component = Own(allocated);
  component->ownType = &type;
  if (!type.isHiddenInHierarchy && !component->ViewObject) {
    const Node view = Node::Create(ShortTypeName(type.info), GlobalNode());
    view.SetLayer(Engine::Layer::Hidden);
    view.Add<ComponentView>()->Component = component;
    component->ViewObject = component->placeholder = view;
  }
  return component;
}

// The object stays where it is but gets a new owner, so that no callback or back-pointer of its
// last life reaches the next one.
template <class Layer>
Ref<Component<Layer>> Component<Layer>::CutOffWeakReferences(Ref<Component> soleOwner) {
  auto* deleter = std::get_deleter<Deleter>(soleOwner.Pointer());
  if (!deleter) {
    return soleOwner;
  }
  deleter->spares = true;
  Component* object = soleOwner.Get();
  soleOwner = nullptr;
  const Ref<Component> component = Own(object);
  if (const Node view = component->placeholder) {
    view.Get<ComponentView>()->Component = component;
  }
  return component;
}

template <class Layer>
void Component<Layer>::SetIsFromPool(bool fromPool) {
  isFromPool = fromPool;
  if (fromPool && IsDisposed()) {
    instanceId = IdGenerater::GenerateInstanceId();
  }
}

template <class Layer>
void Component<Layer>::SetParent(const Ref<Component>& newParent) {
  parent = newParent;
  if (!ViewObject) {
    return;
  }
  const Node parentView = newParent ? newParent->ViewObject : GlobalNode();
  if (parentView && !parentView.IsWithin(ViewObject)) {
    ViewObject.SetParent(parentView);
  }
}

template <class Layer>
Ref<Entity<Layer>> Component<Layer>::GetEntity() const {
  return GetParent<Entity<Layer>>();
}

template <class Layer>
void Component<Layer>::Dispose() {
  if (IsDisposed() || isDisposing) {
    return;
  }
  const Ref<Component> self = RefTo(this);
  const auto eventSystem = Game<Layer>::EventSystem();
  isDisposing = true;
  eventSystem->Destroy(*this);
  isDisposing = false;
  eventSystem->Remove(std::exchange(instanceId, 0));

  if (isFromPool) {
    Game<Layer>::ObjectPool()->Recycle(self);
  } else {
    ViewObject.Destroy();
    placeholder.Destroy();
  }
  DisposeComponents();
  OnDispose();
}

template <class Layer>
void Component<Layer>::EndInit() {
  Game<Layer>::EventSystem()->Deserialize(*this);
}

template <class Layer>
std::string Component<Layer>::ToString() const {
  return BsonHelper::ToJson(*this);
}

template <class Layer>
void Component<Layer>::WriteDocument(Document& document, Secrets secrets) const {
  if (ownType && ownType->writeFields) {
    ownType->writeFields(*this, document, secrets);
  }
}

template <class Layer>
void Component<Layer>::ReadDocument(const Document& document) {
  this->BeginInit();
  if (ownType && ownType->readFields) {
    ownType->readFields(*this, document);
  }
}

template <class Layer>
void ComponentWithId<Layer>::WriteDocument(Document& document, Secrets secrets) const {
  if (Id != 0) {
    document.Add(kIdKey, Document::From(Id));
  }
  Component<Layer>::WriteDocument(document, secrets);
}

template <class Layer>
void ComponentWithId<Layer>::ReadDocument(const Document& document) {
  Component<Layer>::ReadDocument(document);
  if (const Document* id = document.Find(kIdKey)) {
    id->ReadInto(Id);
  }
}

template class Object<ModelLayer>;
template class Object<HotfixLayer>;
template class Component<ModelLayer>;
template class Component<HotfixLayer>;
template class ComponentWithId<ModelLayer>;
template class ComponentWithId<HotfixLayer>;

}  // namespace Zo
