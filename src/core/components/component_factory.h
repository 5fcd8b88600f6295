// Makes components with their whole beginning: from the pool or new, registered, given their parent
// and id, and awake. The remaining arguments of each form go to the Awake systems.
//
//   ComponentFactory::Create<Session>(Pooled::Yes, channel);
#pragma once

#include <optional>

#include "core/components/awake_arguments.h"
#include "core/components/component.h"

namespace ZoModel {

// A pooled component keeps its fields from its last life, so its Awake sets all that it uses.
enum class Pooled : bool { No, Yes };

}  // namespace ZoModel

namespace Zo {

template <class Layer>
class ComponentFactory {
 public:
  using AnyComponent = Ref<Component<Layer>>;

  template <std::derived_from<Component<Layer>> T, class... Args>
  static Ref<T> Create(Pooled pooled, Args... args) {
    return Make<T>({pooled}, std::move(args)...);
  }

  template <std::derived_from<Component<Layer>> T, class... Args>
  static Ref<T> CreateWithParent(const AnyComponent& parent, Pooled pooled, Args... args) {
    return Make<T>({pooled, parent}, std::move(args)...);
  }

  template <std::derived_from<ComponentWithId<Layer>> T, class... Args>
  static Ref<T> CreateWithId(int64_t id, Pooled pooled, Args... args) {
    return Make<T>({.pooled = pooled, .id = id}, std::move(args)...);
  }

  static AnyComponent CreateWithParent(const ComponentType<Layer>& type, const AnyComponent& parent,
                                       Pooled pooled, Arguments arguments = {});

 private:
  struct Order {
    Pooled pooled;
    std::optional<AnyComponent> parent;
    std::optional<int64_t> id;
  };

  template <std::default_initializable T, class... Args>
  static Ref<T> Make(const Order& order, Args... args) {
    return Make(ComponentType<Layer>::template Of<T>(), order, AwakeArguments(std::move(args)...))
        .template As<T>();
  }

  static AnyComponent Make(const ComponentType<Layer>& type, const Order& order,
                           Arguments arguments);
};

}  // namespace Zo
