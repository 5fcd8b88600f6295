// Where disposed pooled components wait, by class, to be used again.
#pragma once

#include <deque>
#include <typeindex>

#include "core/components/component.h"
#include "core/ordered_map.h"

namespace Zo {

template <class Layer>
class ComponentQueue : public Component<Layer> {
 public:
  using AnyComponent = Ref<Component<Layer>>;

  explicit ComponentQueue(std::string typeName) : TypeName(std::move(typeName)) {}

  void Enqueue(const AnyComponent& component);
  // The oldest. Both throw when the queue is empty.
  AnyComponent Dequeue();
  AnyComponent Peek() const { return queue.at(0); }
  // The oldest that nobody else holds, or nothing.
  AnyComponent DequeueUnheld();
  size_t Count() const { return queue.size(); }

  const std::string TypeName;

 private:
  void OnDispose() override { queue.clear(); }

  std::deque<AnyComponent> queue;
};

template <class Layer>
class ObjectPool : public Component<Layer> {
 public:
  using AnyComponent = Ref<Component<Layer>>;

  // A recycled component, or a new one. Never one that somebody still holds: that holder would be
  // working with a stranger's object. Weak references to its last life come up empty.
  AnyComponent Fetch(const ComponentType<Layer>& type);
  template <class T>
  Ref<T> Fetch() {
    return Fetch(ComponentType<Layer>::template Of<T>()).template As<T>();
  }

  void Recycle(const AnyComponent& component);
  void Clear();

  std::string Name;

 private:
  void OnDispose() override { Clear(); }

  OrderedMap<std::type_index, Ref<ComponentQueue<Layer>>> dictionary;
};

}  // namespace Zo
