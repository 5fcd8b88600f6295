// A TCP connection that carries size-prefixed frames.
#pragma once

#include "engine/socket/socket.h"
#include "net/framing/packet_parser.h"
#include "net/transport/channel.h"

namespace ZoModel {

class TService;

class TChannel final : public AChannel {
 public:
  // Given a socket, it is an accepted channel and already connected.
  TChannel(const Ref<TService>& service, IPEndPoint remote, Socket accepted = {});

  void Start() override;
  void Send(Proto::ByteView packet) override;

  // Whether the socket is full, so that polling has the rest to send.
  bool IsSending() const { return isSending; }
  Ref<TService> GetService() const;

 private:
  friend class TService;

  enum class State { Created, Connecting, Connected, Closed };

  void Poll();
  void FinishConnecting();
  void Receive();
  void DeliverPackets();
  void StartSend();
  // Fails the channel unless the socket moved bytes or is merely not ready.
  bool HasMoved(Socket::Transfer transfer);
  void Fail(int32_t code);
  void OnDispose() override;

  Socket socket;
  const int packetSizeLength;
  CircularBuffer recvBuffer;
  CircularBuffer sendBuffer;
  PacketParser parser;
  State state = State::Created;
  bool isSending = false;
};

}  // namespace ZoModel
