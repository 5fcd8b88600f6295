/*
 * Awake fetches the two main services and must run before either dispatch. The caller, not the
 * key, then decides on which of them a value is published.
 */
#include "core/bus/data_listener_component.h"

namespace ZoHotfix {

void DataListenerComponent::Awake() {
  BecomeInstance();
  ProtoDataListenerServer = DataListenerServer::Create(kProtoService);
  CustomDataListenerServer = DataListenerServer::Create(kCustomService);
}

void DataListenerComponent::ProtoDataDispatch(Msg key, Value value) const {
  ProtoDataListenerServer->Publish(key, std::move(value));
}

void DataListenerComponent::CustomDataDispatch(Msg key, Value value) const {
  CustomDataListenerServer->Publish(key, std::move(value));
}

}  // namespace ZoHotfix
