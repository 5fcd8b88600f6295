/*
 * Takes one channel from its handshake to its end and passes packets between its user and a Kcp. A
 * connecting channel repeats SYN until an ACK brings the peer's number; an accepted one knows that
 * number from the start, repeats ACK and counts as connected with the first MSG. Update must run
 * regularly, as it drives the handshake, the Kcp's timers and the report of socket errors.
 * Disconnect closes the state and reports the error, while OnDispose sends the FINs and lets go of
 * the socket.
 */
#include "net/optional/kcp/kcp_channel.h"

#include "core/helpers/time_helper.h"
#include "core/log.h"
#include "net/framing/packet.h"
#include "net/optional/kcp/kcp_service.h"
#include "proto/error_code.h"

namespace ZoModel {
namespace {

constexpr uint32_t kHandshakePatience = 10'000;
constexpr uint32_t kHandshakeInterval = 500;
constexpr size_t kMostWaitingSegments = 512;
// Nothing acknowledges a FIN.
constexpr int kFinRepeats = 4;
// A socket's number for it.
constexpr int32_t kNetworkReset = 10052;

// Only differences are used, so it may wrap round.
uint32_t Now() {
  return static_cast<uint32_t>(TimeHelper::ClientNow());
}

}  // namespace

KChannel::KChannel(const Ref<KService>& service, Ref<Socket> socket, IPEndPoint remote,
                   uint32_t localConn, std::optional<uint32_t> remoteConn)
    : AChannel(service, remoteConn ? ChannelType::Accept : ChannelType::Connect, std::move(remote)),
      socket(std::move(socket)) {
  Id = localConn;
  if (remoteConn) {
    Pair(*remoteConn);
  }
}

void KChannel::Start() {
  if (state == State::Created) {
    state = State::Handshaking;
    startTime = Now();
    SendHandshake();
  }
}

void KChannel::Send(Proto::ByteView packet) {
  if (IsDisposed()) {
    throw InvalidOperationError("KChannel已经被Dispose, 不能发送消息");
  }
  Packet::RequireFits(packet);
  if (state != State::Connected) {
    sendBuffer.emplace_back(packet.begin(), packet.end());
  } else if (kcp->WaitingToSend() > kMostWaitingSegments) {
    Disconnect(ErrorCode::ERR_KcpWaitSendSizeTooLarge);
  } else {
    kcp->Send(packet);
  }
}

void KChannel::Handle(KcpProtocalType type, uint32_t senderConn, Proto::ByteView rest) {
  if (state != State::Handshaking && state != State::Connected) {
    return;
  }
  // Without a Kcp this is the connecting end, which can use nothing but an ACK. Once it has one,
  // further ACKs match no branch and are ignored.
  if (!kcp) {
    if (type == KcpProtocalType::ACK) {
      Pair(senderConn);
      BecomeConnected();
    }
  } else if (senderConn == remoteConn && type == KcpProtocalType::MSG) {
    // For an accepted channel, a MSG proves that its ACK has arrived. On later ones this changes
    // nothing, as the buffer is already empty.
    BecomeConnected();
    HandleRecv(rest);
  } else if (senderConn == remoteConn && type == KcpProtocalType::FIN) {
    Disconnect(ErrorCode::ERR_PeerDisconnect);
  }
}

void KChannel::Pair(uint32_t peerConn) {
  remoteConn = peerConn;
  // The Kcp writes `peerConn` at the head of each segment. That puts the receiver's number where
  // the service looks for it, so no extra words are passed.
  kcp.emplace(peerConn, [this](Proto::ByteView segments) {
    SendDatagram(KcpProtocalType::MSG, {}, segments);
  });
}

void KChannel::BecomeConnected() {
  state = State::Connected;
  for (const Proto::Bytes& packet : std::exchange(sendBuffer, {})) {
    kcp->Send(packet);
  }
}

void KChannel::HandleRecv(Proto::ByteView segments) {
  kcp->Input(segments, Now());
  // A reader may dispose the channel.
  while (state == State::Connected) {
    // The packet is held here and not in the Kcp, so it stays valid if its reader disposes the
    // channel. Each Disconnect below ends the loop through the state.
    const std::optional<Proto::Bytes> packet = kcp->Receive();
    if (!packet) {
      return;
    }
    if (packet->empty()) {
      Disconnect(kNetworkReset);
    } else if (packet->size() < Packet::MinPacketSize || packet->size() > Packet::MaxPacketSize2) {
      Disconnect(ErrorCode::ERR_PacketParserError);
    } else {
      OnRead(*packet);
    }
  }
}

void KChannel::Update() {
  if (state == State::Connected) {
    kcp->Update(Now());
  } else if (state != State::Handshaking) {
    return;
  } else if (Now() - startTime > kHandshakePatience) {
    Disconnect(ErrorCode::ERR_KcpCantConnect);
    return;
  } else if (Now() - handshakeTime >= kHandshakeInterval) {
    SendHandshake();
  }
  // Catches failures from any sending since the last check, including the handshake that Start
  // sent.
  if (sendError) {
    Log::Error(std::runtime_error(Format("cannot send to {0}: {1}", RemoteAddress, *sendError)));
    Disconnect(ErrorCode::ERR_SocketCantSend);
  }
}

void KChannel::SendHandshake() {
  handshakeTime = Now();
  if (ChannelType == ChannelType::Connect) {
    SendDatagram(KcpProtocalType::SYN, {});
  } else {
    // The peer's service finds its channel by this number.
    SendDatagram(KcpProtocalType::ACK, {remoteConn});
  }
}

void KChannel::SendDatagram(KcpProtocalType type, std::initializer_list<uint32_t> words,
                            Proto::ByteView segments) {
  // The type and the local number take 5 bytes, all that a SYN has. One word makes the 9 of an
  // ACK, and two make the 13 of a FIN, the lengths that the service checks.
  Proto::Bytes datagram{static_cast<uint8_t>(type)};
  AppendLittleEndian(datagram, LocalConn());
  for (const uint32_t word : words) {
    AppendLittleEndian(datagram, word);
  }
  datagram.insert(datagram.end(), segments.begin(), segments.end());
  // A full socket is just another way to lose a datagram.
  const SocketError result = socket->SendTo(datagram, RemoteAddress).error;
  if (result != SocketError::Success && result != SocketError::WouldBlock) {
    sendError = result;
  }
}

void KChannel::Disconnect(int32_t error) {
  // The state closes before the listeners run, so a call from one of them, or any later one,
  // reports nothing more.
  if (std::exchange(state, State::Closed) != State::Closed) {
    OnError(error);
  }
}

void KChannel::OnDispose() {
  // A channel that never started, or that ended with an error, sends no FIN. The datagrams need
  // the socket, so it is released afterwards.
  if (std::exchange(state, State::Closed) != State::Created && Error == 0) {
    for (int i = 0; i < kFinRepeats; ++i) {
      SendDatagram(KcpProtocalType::FIN, {remoteConn, 0});
    }
  }
  kcp.reset();
  socket = nullptr;
  AChannel::OnDispose();
}

}  // namespace ZoModel
