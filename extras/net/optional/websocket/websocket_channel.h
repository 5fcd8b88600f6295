// A WebSocket connection. Each packet is one binary message.
#pragma once

#include "net/optional/websocket/buffered_socket.h"
#include "net/optional/websocket/frames.h"
#include "net/optional/websocket/handshake.h"
#include "net/transport/channel.h"

namespace ZoModel {

class WChannel final : public AChannel {
 public:
  // A connecting channel. Without a `url` it fails at its first poll.
  WChannel(const Ref<AService>& service, IPEndPoint remote,
           std::optional<WebSocketHandshake::Url> url);
  // An accepted one, whose upgrade has been answered.
  WChannel(const Ref<AService>& service, IPEndPoint remote, Ref<BufferedSocket> accepted);

  void Start() override;
  void Send(Proto::ByteView packet) override;

 private:
  friend class WService;

  enum class State { Created, Connecting, Upgrading, Connected, Closed };

  void Poll();
  void Connect();
  void Upgrade();
  void BecomeConnected();
  void Receive();
  void Deliver(Proto::ByteView packet);
  // Runs one step, and logs what it throws and fails with `code`.
  void Attempt(void (WChannel::*step)(), int32_t code);
  void Flush() { link->Flush(); }
  void Fail(int32_t code);
  void OnDispose() override;

  const Ref<BufferedSocket> link;
  WebSocketFrames frames;
  std::optional<WebSocketHandshake::Url> url;
  std::string key;
  std::string answer;
  // What was sent before the connection was there.
  std::vector<Proto::Bytes> queue;
  State state = State::Created;
};

}  // namespace ZoModel
