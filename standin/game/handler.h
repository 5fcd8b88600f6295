// Turns a feature's plain function into what the server can call with a packet.
#pragma once

#include <functional>

#include "standin/game/connection.h"
#include "standin/game/refusal.h"

namespace Server {

class GameServer;
class Player;

// Who has sent a request.
struct Caller {
  GameServer& server;
  std::shared_ptr<Connection> connection;
  // Null at the realm, and at the gate until the key is shown.
  Player* player = nullptr;
};

struct Handler {
  // Empty when it takes every request of its type.
  std::function<bool(Caller&, Proto::ByteView)> accepts;
  std::function<void(Caller&, Proto::ByteView)> answer;
  std::function<void(Caller&, Proto::ByteView, const Refusal&)> refuse;
};

namespace Detail {

template <class Request, class Answer>
void Reply(Caller& caller, const Request& request, Answer answer) {
  if constexpr (ZoModel::IRequest<Request> && ZoModel::IResponse<Answer>) {
    answer.RpcId = request.RpcId;
  }
  caller.connection->Send(answer);
}

// A request that has no answer of another type comes back as it was sent, with the error.
template <class Request, class Answer>
void Refuse(Caller& caller, Proto::ByteView body, const Refusal& refusal) {
  const auto request = Proto::Decode<Request>(body);
  std::conditional_t<std::is_void_v<Answer>, Request, Answer> answer;
  if constexpr (std::same_as<decltype(answer), Request>) {
    answer = request;
  }
  refusal.WriteTo(answer);
  Reply(caller, request, std::move(answer));
}

// A function that has no use for the message may leave that parameter out.
template <class Function, class Subject, class Message>
auto Invoke(const Function& function, Subject& subject, const Message& message) {
  if constexpr (std::invocable<const Function&, Subject&, const Message&>) {
    return function(subject, message);
  } else {
    return function(subject);
  }
}

// `function` takes the Caller and the request, and returns the answer or nothing.
template <class Request, class Function>
Handler MakeHandler(Function function) {
  using Answer = std::invoke_result_t<Function, Caller&, const Request&>;
  const auto answer = [function](Caller& caller, Proto::ByteView body) {
    const auto request = Proto::Decode<Request>(body);
    if constexpr (std::is_void_v<Answer>) {
      function(caller, request);
    } else {
      Reply(caller, request, function(caller, request));
    }
  };
  return {.accepts = {}, .answer = answer, .refuse = &Refuse<Request, Answer>};
}

}  // namespace Detail

}  // namespace Server
