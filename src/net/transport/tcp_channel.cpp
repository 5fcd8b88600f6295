#include "net/transport/tcp_channel.h"

#include "core/log.h"
#include "net/transport/tcp_service.h"
#include "proto/error_code.h"

namespace ZoModel {
namespace {

// A megabyte, so that a server that never pauses cannot hold up a frame for ever.
constexpr int kMostReceivesPerFrame = 128;

}  // namespace

TChannel::TChannel(const Ref<TService>& service, IPEndPoint remote, Socket accepted)
    : AChannel(service, accepted ? ChannelType::Accept : ChannelType::Connect, std::move(remote)),
      socket(std::move(accepted)),
      packetSizeLength(service->PacketSizeLength),
      parser(recvBuffer, packetSizeLength) {}

Ref<TService> TChannel::GetService() const {
  return Service().As<TService>();
}

void TChannel::Start() {
  if (state != State::Created) {
    return;
  }
  if (socket) {
    state = State::Connected;
    GetService()->MarkNeedStartSend(Id);
  } else {
    socket = Socket::Connect(RemoteAddress);
    state = State::Connecting;
  }
}

void TChannel::Send(Proto::ByteView packet) {
  if (IsDisposed()) {
    throw InvalidOperationError("TChannel已经被Dispose, 不能发送消息");
  }
  Packet::WriteFrame(sendBuffer, packet, packetSizeLength);
  GetService()->MarkNeedStartSend(Id);
}

void TChannel::Poll() {
  if (state == State::Connecting) {
    FinishConnecting();
  }
  Receive();
  if (isSending) {
    StartSend();
  }
}

void TChannel::FinishConnecting() {
  const SocketError result = socket.ConnectResult();
  if (result == SocketError::Success) {
    state = State::Connected;
    GetService()->MarkNeedStartSend(Id);
  } else if (result != SocketError::WouldBlock) {
    Fail(static_cast<int32_t>(result));
  }
}

void TChannel::Receive() {
  for (int i = 0; i < kMostReceivesPerFrame && state == State::Connected; ++i) {
    const Socket::Transfer received = socket.Receive(recvBuffer.Last());
    if (!HasMoved(received)) {
      return;
    }
    recvBuffer.Commit(received.count);
    DeliverPackets();
  }
}

void TChannel::DeliverPackets() {
  try {
    // A reader may dispose the channel, as every login does with the realm's.
    while (state == State::Connected && parser.Parse()) {
      OnRead(parser.GetPacket());
    }
  } catch (const std::exception& error) {
    Log::Error("ip: {0} {1}", RemoteAddress, Describe(error));
    Fail(ErrorCode::ERR_SocketError);
  }
}

void TChannel::StartSend() {
  while (state == State::Connected && sendBuffer.Length() > 0) {
    const Socket::Transfer sent = socket.Send(sendBuffer.First());
    if (!HasMoved(sent)) {
      break;
    }
    sendBuffer.Consume(sent.count);
  }
  isSending = state == State::Connected && sendBuffer.Length() > 0;
}

bool TChannel::HasMoved(Socket::Transfer transfer) {
  if (transfer.count == 0 && transfer.error != SocketError::WouldBlock) {
    Fail(transfer.error == SocketError::Success ? ErrorCode::ERR_PeerDisconnect
                                                : static_cast<int32_t>(transfer.error));
  }
  return transfer.count > 0;
}

void TChannel::Fail(int32_t code) {
  state = State::Closed;
  OnError(code);
}

void TChannel::OnDispose() {
  state = State::Closed;
  socket = {};
  AChannel::OnDispose();
}

}  // namespace ZoModel
