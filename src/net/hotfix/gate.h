// Talking to the game server, through the gate session of the current login.
#pragma once

#include "net/hotfix/session.h"

namespace ZoHotfix {

// After the connection is lost, it publishes UserIsOffLine and throws.
inline void Send(MessageView message) {
  SessionComponent::Instance()->Session->Send(message);
}

template <class Response, IRequest Request>
ZoTask<Response> Call(Request request) {
  return SessionComponent::Instance()->Session->template Call<Response>(std::move(request));
}

}  // namespace ZoHotfix
