/*
 * Binds the components' functions to the Awake, Load and Update events in each layer's table. The
 * message services are registered in the same way for both layers.
 */
#include "net/registration.h"

#include "net/hotfix/heartbeat_component.h"
#include "net/hotfix/push.h"
#include "net/messages/message_dispatcher_component.h"
#include "net/messages/opcode_type_component.h"
#include "net/model/network_component.h"

namespace {

template <class Layer>
void RegisterMessageServices(Zo::TypeTable<Layer>& types) {
  // The same function serves both events, so a reload rebuilds what the first Awake built.
  types.Awake(&Zo::OpcodeTypeComponent<Layer>::Load);
  types.Load(&Zo::OpcodeTypeComponent<Layer>::Load);
  types.Awake(&Zo::MessageDispatcherComponent<Layer>::Load);
  types.Load(&Zo::MessageDispatcherComponent<Layer>::Load);
}

}  // namespace

void ZoModel::RegisterNet(TypeTable& types) {
  RegisterMessageServices(types);
  types.Awake(&NetOuterComponent::AwakeAsClient);
  types.Awake(&NetOuterComponent::AwakeAsServer);
  types.Load(&NetOuterComponent::Load);
  // The type is named because the pointer's class is the base NetworkComponent, which deduction
  // would pick instead.
  types.Update<NetOuterComponent>(&NetworkComponent::Update);
  types.Awake(&Session::Awake);
  types.Awake(&SessionCallbackComponent::Awake);
  types.Awake(&SessionComponent::Awake);
}

void ZoHotfix::RegisterNet(TypeTable& types) {
  RegisterMessageServices(types);
  types.Awake(&Session::Awake);
  types.Awake(&SessionComponent::Awake);
  types.Awake(&HeartbeatComponent::Awake);
  RegisterPushes(types);
}
