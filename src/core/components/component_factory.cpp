#include "core/components/component_factory.h"

#include "core/components/game.h"
#include "core/components/object_pool.h"

namespace Zo {

template <class Layer>
auto ComponentFactory<Layer>::CreateWithParent(const ComponentType<Layer>& type,
                                               const AnyComponent& parent, Pooled pooled,
                                               Arguments arguments) -> AnyComponent {
  return Make(type, {pooled, parent}, arguments);
}

template <class Layer>
auto ComponentFactory<Layer>::Make(const ComponentType<Layer>& type, const Order& order,
                                   Arguments arguments) -> AnyComponent {
  const AnyComponent component = order.pooled == Pooled::Yes
                                     ? Game<Layer>::ObjectPool()->Fetch(type)
                                     : Component<Layer>::Construct(type);
  const auto eventSystem = Game<Layer>::EventSystem();
  eventSystem->Add(component);
  if (order.parent) {
    component->SetParent(*order.parent);
  }
  if (const auto withId = component.template As<ComponentWithId<Layer>>()) {
    withId->Id = order.id.value_or(component->InstanceId());
  }
  eventSystem->AwakeWith(*component, arguments);
  return component;
}

template class ComponentFactory<ModelLayer>;
template class ComponentFactory<HotfixLayer>;

}  // namespace Zo
