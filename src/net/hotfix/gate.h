// Talking to the game server, through the gate session of the current login.
#pragma once

#include "net/hotfix/session.h"

namespace ZoHotfix {

// After the connection is lost, it publishes UserIsOffLine and throws.
inline void Send(MessageView message) {
  SessionComponent::Instance()->Session->Send(message);
}

// A player who waits longer than this for an answer is told that the line is lost.
inline constexpr double kLongestWaitForAnAnswer = 15;

template <class Response, IRequest Request>
ZoTask<Response> Call(Request request) {
  return SessionComponent::Instance()->Session->template CallWithin<Response>(
      kLongestWaitForAnAnswer, std::move(request));
}

}  // namespace ZoHotfix
