// The bus as features use it: each key goes to the service on which it lives.
//
//   Listen(Msg::UpdateGold, this, &Wallet::OnGold);
//   Publish(Msg::RedPoint, "sign_1");
#pragma once

#include "core/bus/data_listener.h"
#include "core/bus/msg.h"

namespace ZoHotfix {

// What the server pushes.
inline constexpr std::string_view kProtoService = "ProtoDataListenerServer";
// What happens in the client.
inline constexpr std::string_view kCustomService = "CustomDataListenerServer";

// LoginResultMsg alone lives on two services. This gives "LoginResultData", which carries the
// result of a login; the room entry is published under the same key on the custom service.
Ref<DataListenerService> ServiceOf(Msg key);

// A Ref is shared with the listeners; any other value is moved in.
void Publish(Msg key, Value value = {});

// The listener is given as for a Listener. It goes with its owner.
template <class... Parts>
void Listen(Msg key, Parts... listener) {
  ServiceOf(key)->AddListener(key, Listener(std::move(listener)...));
}

// Undoes one Listen with the same owner and method.
template <class... Parts>
void StopListening(Msg key, Parts... listener) {
  ServiceOf(key)->RemoveListener(key, Listener(std::move(listener)...));
}

}  // namespace ZoHotfix
