/*
 * Carries messages over one channel. Send builds a frame in the channel's stream, while Run
 * receives a packet, gives a hotfix one undecoded to the SessionCallbackComponent, and decodes any
 * other, which goes to the pending calls if it is a response and to the network's dispatcher if
 * not. Disposal leaves the network's table, completes the pending calls with the channel's error
 * and disposes the channel.
 */
#include "net/model/session.h"

#include "core/log.h"
#include "net/framing/packet.h"
#include "net/messages/opcode_type_component.h"
#include "net/model/network_component.h"
#include "proto/error_code.h"

namespace ZoModel {

void Session::Awake(Ref<AChannel> newChannel) {
  network = GetParent<NetworkComponent>();
  channel = std::move(newChannel);
  calls = MakeRef<PendingCalls>();
  channel->ErrorCallback(this, [this] { Dispose(); });
  channel->ReadCallback = {this, &Session::Run};
}

void Session::Send(uint16_t opcode, MessageView message) const {
  if (IsDisposed()) {
    throw InvalidOperationError("session已经被Dispose了");
  }
  // The hotfix session logs its own.
  if (!OpcodeHelper::IsClientHotfixMessage(opcode)) {
    LogTraffic(opcode, message);
  }
  // These three steps share the channel's one stream, so no other Send may come between them.
  Packet::Begin(channel->Stream, opcode);
  Network()->MessagePacker->SerializeTo(message, channel->Stream);
  channel->Send(channel->Stream);
}

PendingCalls::Check Session::FailOnError(const char* requestName) {
  // Only the pointer is captured, so the name has to outlive the call, as the static kFullName
  // does.
  return [requestName](const Answer& answer) {
    if (ErrorCode::IsRpcNeedThrowException(answer.Error)) {
      throw std::runtime_error(Format("Rpc Error: {0} {1}", requestName, answer.Error));
    }
  };
}

void Session::FailOnClose(const Answer& answer) {
  // The type tells a close from a remote answer, so a response that carries an error code still
  // passes.
  if (answer.response.TryAs<ErrorResponse>()) {
    throw std::runtime_error(
        Format("session close, errorcode: {0} {1}", answer.Error, answer.Message));
  }
}

ZoTask<Answer> Session::BeginCall(int32_t rpcId, MessageView request,
                                  const CancellationToken& token, PendingCalls::Check check) const {
  // The lambda may refer to the request because Begin runs it before returning.
  return calls->Begin(rpcId, token, [&] { Send(request); }, std::move(check));
}

void Session::Run(Proto::ByteView packet) {
  const uint16_t opcode = Packet::OpcodeOf(packet);
  const Proto::ByteView body = Packet::BodyOf(packet);
  if (OpcodeHelper::IsClientHotfixMessage(opcode)) {
    GetComponent<SessionCallbackComponent>()->MessageCallback(RefTo(this), opcode, body);
    return;
  }
  const std::optional<MessageInfo> info = Decode(opcode, body);
  if (info && !calls->TryComplete(*info)) {
    Network()->MessageDispatcher->Dispatch(RefTo(this), opcode, info->Message);
  }
}

std::optional<MessageInfo> Session::Decode(uint16_t opcode, Proto::ByteView body) {
  try {
    const auto registry = Network()->GetEntity()->GetComponent<OpcodeTypeComponent>();
    const MessageInfo info{opcode, registry->GetInstance(opcode)};
    Network()->MessagePacker->DeserializeFrom(info, body);
    LogTraffic(opcode, info);
    return info;
  } catch (const std::exception& error) {
    Log::Error("opcode: {0} {1} {2}, ip: {3}", opcode, Network()->Count(), Describe(error),
               RemoteAddress());
    // The error is set before disposal because OnDispose hands Error() to the calls that still
    // wait.
    SetError(ErrorCode::ERR_PacketParserError);
    Dispose();
    return std::nullopt;
  }
}

void Session::OnDispose() {
  if (const Ref<NetworkComponent> owner = Network()) {
    owner->Remove(Id);
  }
  calls->CompleteAll(Error());
  channel->Dispose();
}

void SessionCallbackComponent::Awake() {
  session = GetParent<Session>();
  // Both callbacks are cleared here, so they have to be set after the component has been added.
  MessageCallback = {};
  DisposeCallback = {};
}

void SessionCallbackComponent::OnDispose() {
  DisposeCallback(session.Lock());
}

void SessionComponent::OnDispose() {
  if (Session) {
    Session->Dispose();
  }
  Session = nullptr;
  ResignInstance();
}

}  // namespace ZoModel
