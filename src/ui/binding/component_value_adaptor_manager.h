// Carries the changed members of a state into the widgets below a node.
#pragma once

#include <map>

#include "engine/routine/routine.h"
#include "shell/manager_base.h"
#include "ui/binding/component_adaptor.h"
#include "ui/binding/state.h"

namespace KwFramework::Quelm {

struct ComponentAdaptorProcessAttribute : ManagerAtrribute {
  // `type` is the widget or the marker that the adaptor serves.
  ComponentAdaptorProcessAttribute(const std::type_info& type)
      : ManagerAtrribute(static_cast<int>(type.hash_code() % INT32_MAX)), Type(type) {}

  std::type_index Type;
};

class ComponentValueAdaptorManager
    : public ManagerBase<ComponentValueAdaptorManager, ComponentAdaptorProcessAttribute,
                         AComponentAdaptor> {
 public:
  void Start() override;

  // The first state that a node is given decides which members it has widgets for.
  void SetComponentValue(Node t, AStateBase& aState);

  size_t AdaptorCount() const { return adaptorMap.size(); }
  size_t BoundNodeCount() const { return componentValueCacheMap.size(); }

 private:
  // It has a widget or a node, or neither if the child lacks the widget.
  struct ComponentValueCahce {
    bool HasWidget() const { return UIBehaviour && UIBehaviour->IsAlive(); }

    Ref<Behaviour> UIBehaviour;
    Node Transform;
    ComponentValueBind ValueBind;
  };
  using Binding = std::map<std::string, ComponentValueCahce>;

  static Binding TransformStateBind(Node t, const AStateBase& state);
  void Apply(const ComponentValueCahce& record, const Value& value) const;
  Routine SweepForever();
  void Sweep();

  std::map<std::type_index, Ref<AComponentAdaptor>> adaptorMap;
  std::map<Node, Binding> componentValueCacheMap;
};

inline void SetComponentValue(Node t, AStateBase& aState) {
  ComponentValueAdaptorManager::Inst()->SetComponentValue(t, aState);
}

}  // namespace KwFramework::Quelm
