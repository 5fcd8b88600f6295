// A KCP conversation with one peer, over its service's socket. Each packet is one message.
#pragma once

#include "engine/socket/socket.h"
#include "net/optional/kcp/kcp.h"
#include "net/transport/channel.h"

namespace ZoModel {

// The first byte of a datagram. The sender's connection number follows, and then:
enum class KcpProtocalType : uint8_t {
  SYN = 1,  // nothing
  ACK,      // the receiver's number
  FIN,      // the receiver's number and the sender's error
  MSG,      // segments, which begin with the receiver's number
};

class KService;

class KChannel final : public AChannel {
 public:
  // Given the peer's number, it is an accepted channel.
  KChannel(const Ref<KService>& service, Ref<Socket> socket, IPEndPoint remote, uint32_t localConn,
           std::optional<uint32_t> remoteConn = {});

  void Start() override;
  void Send(Proto::ByteView packet) override;

  uint32_t LocalConn() const { return static_cast<uint32_t>(Id); }
  // 0 until the peer has told it.
  uint32_t RemoteConn() const { return remoteConn; }
  void Disconnect(int32_t error);

 private:
  friend class KService;

  enum class State { Created, Handshaking, Connected, Closed };

  // A datagram of the right length that came from the peer's address.
  void Handle(KcpProtocalType type, uint32_t senderConn, Proto::ByteView rest);
  void Pair(uint32_t peerConn);
  void BecomeConnected();
  void HandleRecv(Proto::ByteView segments);
  void Update();
  void SendHandshake();
  void SendDatagram(KcpProtocalType type, std::initializer_list<uint32_t> words,
                    Proto::ByteView segments = {});
  void OnDispose() override;

  Ref<Socket> socket;
  // From the moment that the peer's number is known.
  std::optional<Kcp> kcp;
  // What was sent during the handshake.
  std::vector<Proto::Bytes> sendBuffer;
  State state = State::Created;
  uint32_t remoteConn = 0;
  uint32_t startTime = 0;
  uint32_t handshakeTime = 0;
  // Kept for the end of Update, as the error's listeners dispose the channel.
  std::optional<SocketError> sendError;
};

}  // namespace ZoModel
