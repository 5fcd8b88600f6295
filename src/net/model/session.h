// The model layer's conversation over one channel. Game features use the hotfix session around it.
#pragma once

#include "core/components/entity.h"
#include "net/messages/pending_calls.h"
#include "net/transport/channel.h"

namespace ZoModel {

class NetworkComponent;

class Session final : public Entity {
 public:
  void Awake(Ref<AChannel> newChannel);
  void Start() const { channel->Start(); }

  // These queue the message, also before the connection exists. They throw once it is gone.
  void Send(MessageView message) const { Send(message.Opcode(), message); }
  void Send(uint16_t opcode, MessageView message) const;
  void Reply(const IResponse auto& response) const { Send(response); }
  // An opcode and a body, as they are.
  void Send(Proto::ByteView packet) const { channel->Send(packet); }

  // Fails on an error up to 200000, a lost connection included.
  template <class Response = Answer, IRequest Request>
  ZoTask<Response> Call(Request request, const CancellationToken& token = {}) const {
    request.RpcId = NextRpcId<Zo::ModelLayer>();
    return ResponseOf<Response>(
        BeginCall(request.RpcId, request, token, FailOnError(Request::kFullName)));
  }

  // Fails only when the session closes first.
  template <class Response = Answer, IRequest Request>
  ZoTask<Response> CallWithoutException(Request request,
                                        const CancellationToken& token = {}) const {
    request.RpcId = NextRpcId<Zo::ModelLayer>();
    return ResponseOf<Response>(BeginCall(request.RpcId, request, token, FailOnClose));
  }

  Ref<NetworkComponent> Network() const { return network.Lock(); }
  // The channel's, which outlasts the session's disposal.
  int32_t Error() const { return channel->Error; }
  void SetError(int32_t error) const { channel->Error = error; }
  const IPEndPoint& RemoteAddress() const { return channel->RemoteAddress; }
  ZoModel::ChannelType ChannelType() const { return channel->ChannelType; }

 private:
  static PendingCalls::Check FailOnError(const char* requestName);
  static void FailOnClose(const Answer& answer);
  ZoTask<Answer> BeginCall(int32_t rpcId, MessageView request, const CancellationToken& token,
                           PendingCalls::Check check) const;

  void Run(Proto::ByteView packet);
  // Closes the session when the packet cannot be decoded.
  std::optional<MessageInfo> Decode(uint16_t opcode, Proto::ByteView body);
  void OnDispose() override;

  // Not Parent(), which is the pool once the session is disposed.
  WeakRef<NetworkComponent> network;
  Ref<AChannel> channel;
  Ref<PendingCalls> calls;
};

// How the hotfix session hooks into its model session.
class SessionCallbackComponent : public Component {
 public:
  void Awake();

  // For the opcode and body of every hotfix packet.
  Callback<Ref<Session>, uint16_t, Proto::ByteView> MessageCallback;
  Callback<Ref<Session>> DisposeCallback;

 private:
  void OnDispose() override;

  WeakRef<Session> session;
};

// Holds the gate's model session.
class SessionComponent : public Component, public HasInstance<SessionComponent> {
 public:
  void Awake() { BecomeInstance(); }

  Ref<ZoModel::Session> Session;

 private:
  void OnDispose() override;
};

}  // namespace ZoModel
