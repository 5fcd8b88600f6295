// The session that every feature talks through, and the component that holds the gate's:
//
//   SessionComponent::Instance()->Session->Send(Actor_UseItem{.ItemId = id, .Num = 1});
//   auto answer = co_await session->Call<A0003_LoginGate_G2C>(A0003_LoginGate_C2G{...});
#pragma once

#include "core/components/entity.h"
#include "net/messages/pending_calls.h"

namespace ZoModel {
class Session;
}

namespace ZoHotfix {

using ResponseMessage = ZoModel::ErrorResponse;

// It lives exactly as long as the model session that it wraps.
class Session final : public Entity {
 public:
  // Connects to "ip:port" through the model scene's network.
  static Ref<Session> Open(std::string_view address);

  void Awake(Ref<ZoModel::Session> modelSession);

  // After the connection is lost, each call publishes UserIsOffLine and then throws.
  void Send(MessageView message) const { Send(message.Opcode(), message); }
  void Send(uint16_t opcode, MessageView message) const;

  // An error above 200000 comes back in the response. A lower one, or a lost connection, fails the
  // call with an error whose nested cause is an RpcException. Any other class of response fails it
  // with InvalidCastError, as does closing the session.
  template <class Response = Answer, IRequest Request>
  ZoTask<Response> Call(Request request, const CancellationToken& token = {}) const {
    request.RpcId = NextRpcId<Zo::HotfixLayer>();
    return ResponseOf<Response>(BeginCall(request.RpcId, request, Request::kFullName, token));
  }

  // The same, but an answer that has not come within `seconds` is taken for a lost line: the
  // session ends, the call fails, and the player is told as for a dropped line. Nothing that comes
  // later is read.
  template <class Response = Answer, IRequest Request>
  ZoTask<Response> CallWithin(double seconds, Request request) {
    request.RpcId = NextRpcId<Zo::HotfixLayer>();
    WatchForAnswer(request.RpcId, Request::kFullName, seconds);
    return ResponseOf<Response>(BeginCall(request.RpcId, request, Request::kFullName, {}));
  }

  // Closes the session for a newer one. It will not report the player as offline.
  void Retire();
  bool IsRetired() const { return isRetired; }

  // Ends the session as though its connection had failed with `error`, which the pending calls
  // then fail with.
  void CloseAsLost(int32_t error);

  // The connection that it wraps.
  const Ref<ZoModel::Session>& ModelSession() const { return session; }

 private:
  ZoTask<Answer> BeginCall(int32_t rpcId, MessageView request, const char* requestName,
                           const CancellationToken& token) const;
  void WatchForAnswer(int32_t rpcId, const char* requestName, double seconds);
  void Run(Ref<ZoModel::Session> from, uint16_t opcode, Proto::ByteView body);
  void OnDispose() override;

  Ref<ZoModel::Session> session;
  Ref<PendingCalls> calls;
  bool isRetired = false;
};

// A lost session stays here until the next login assigns another.
class SessionComponent : public Component, public HasInstance<SessionComponent> {
 public:
  // Reads like a Ref. Assigning to it adopts the new session and retires the old one.
  class Slot {
   public:
    explicit Slot(SessionComponent& holder) : holder(holder) {}
    Slot(const Slot&) = delete;

    Slot& operator=(Ref<ZoHotfix::Session> next);

    operator Ref<ZoHotfix::Session>() const { return session; }
    const Ref<ZoHotfix::Session>& operator->() const { return session; }
    explicit operator bool() const { return static_cast<bool>(session); }

   private:
    SessionComponent& holder;
    Ref<ZoHotfix::Session> session;
  };

  void Awake() { BecomeInstance(); }

  Slot Session{*this};

 private:
  void OnDispose() override;
};

}  // namespace ZoHotfix

namespace Tavrel {
using ZoHotfix::Session;
using ZoHotfix::SessionComponent;
}  // namespace Tavrel
