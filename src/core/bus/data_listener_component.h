// The hotfix scene's hold on the two main services of the bus, which outlive it.
#pragma once

#include "core/bus/bus.h"
#include "core/components/component.h"
#include "engine/kit/global.h"

namespace ZoHotfix {

class DataListenerComponent : public Component, public HasInstance<DataListenerComponent> {
 public:
  void Awake();

  void ProtoDataDispatch(Msg key, Value value) const;
  void CustomDataDispatch(Msg key, Value value) const;

  Ref<DataListenerService> ProtoDataListenerServer;
  Ref<DataListenerService> CustomDataListenerServer;
};

}  // namespace ZoHotfix
