// How features receive what the server pushes. The message is the decoder's own: copy what you
// keep.
//
//   ListenToPush(this, &Mines::OnSold);                   void OnSold(const Actor_SellKuang&)
//   OnPush<Actor_PlayerSkinEquip>(types, &ShowSkinTip);   in a folder's registration
#pragma once

#include "core/bus/bus.h"
#include "proto/message.h"

namespace ZoHotfix {

// The key under which pushes of this opcode are published whole. Throws when they are not, as with
// the bag, the mail and the monsters, of which only the list is.
Msg KeyOfPush(uint16_t opcode);

// Listens on the bus under the key that goes with the method's parameter.
template <class Owner, class Class, class Result, IMessage Message>
void ListenToPush(Owner* owner, Result (Class::*method)(const Message&)) {
  Listen(KeyOfPush(Message::kOpcode), owner, method);
}

void AddPushHandler(TypeTable& types, const std::type_info& message, Listener handler);

// Adds the handler of a push that needs more than this folder can see. One that publishes the push
// or hands it to a window takes it as `Ref<const Message>`, which spares the copy.
template <IMessage Message, class Function>
  requires std::invocable<Function, const Message&> || std::invocable<Function, Ref<const Message>>
void OnPush(TypeTable& types, Function handler) {
  AddPushHandler(types, typeid(Message), std::move(handler));
}

// The handlers that only publish or log.
void RegisterPushes(TypeTable& types);

}  // namespace ZoHotfix
