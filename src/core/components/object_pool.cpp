/*
 * Sorts returned components into one queue per class, and hands them out again before any new one
 * is constructed. Recycle files a component under its runtime class, and Fetch looks under the
 * class it is asked for, so the two keys must agree.
 */
#include "core/components/object_pool.h"

#include <algorithm>

namespace Zo {

template <class Layer>
void ComponentQueue<Layer>::Enqueue(const AnyComponent& component) {
  component->SetParent(RefTo(this));
  queue.push_back(component);
}

template <class Layer>
auto ComponentQueue<Layer>::Dequeue() -> AnyComponent {
  // Peek throws on an empty queue, which keeps pop_front from ever running on one.
  AnyComponent oldest = Peek();
  queue.pop_front();
  return oldest;
}

template <class Layer>
auto ComponentQueue<Layer>::DequeueUnheld() -> AnyComponent {
  const auto unheld = std::ranges::find_if(queue, &AnyComponent::IsSoleOwner);
  if (unheld == queue.end()) {
    return nullptr;
  }
  // Moved, not copied, so that the count of owners stays at one. With A still held and B and C
  // free, B is returned and A and C keep their order.
  AnyComponent component = std::move(*unheld);
  queue.erase(unheld);
  return component;
}

template <class Layer>
auto ObjectPool<Layer>::Fetch(const ComponentType<Layer>& type) -> AnyComponent {
  const auto* queue = dictionary.TryGet(type.info);
  AnyComponent recycled = queue ? (*queue)->DequeueUnheld() : nullptr;
  const AnyComponent component = recycled
                                     ? Component<Layer>::CutOffWeakReferences(std::move(recycled))
                                     : Component<Layer>::Construct(type);
  component->SetIsFromPool(true);
  return component;
}

template <class Layer>
void ObjectPool<Layer>::Recycle(const AnyComponent& component) {
  const Component<Layer>& object = *component;
  Ref<ComponentQueue<Layer>>& queue = dictionary[typeid(object)];
  if (!queue) {
    queue =
        Component<Layer>::template Construct<ComponentQueue<Layer>>(ShortTypeName(typeid(object)));
    queue->SetParent(RefTo(this));
    queue->ViewObject.SetName(queue->TypeName + "s");
  }
  queue->Enqueue(component);
}

template <class Layer>
void ObjectPool<Layer>::Clear() {
  // The dictionary is emptied before any queue is disposed, so a Recycle during the loop cannot
  // change the map being walked.
  for (const auto& [type, queue] : std::exchange(dictionary, {})) {
    queue->Dispose();
  }
}

template class ComponentQueue<ModelLayer>;
template class ComponentQueue<HotfixLayer>;
template class ObjectPool<ModelLayer>;
template class ObjectPool<HotfixLayer>;

}  // namespace Zo
