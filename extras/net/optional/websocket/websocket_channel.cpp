/*
 * Carries packets over one WebSocket, driven by the Poll calls of WService. A client goes from
 * Created through Connecting and Upgrading to Connected, while an accepted channel is Connected as
 * soon as it starts. Received bytes go from `link` through `frames` to OnRead; sent packets become
 * frames in `link->unsent`, which Poll flushes. Errors end in Fail, which closes the state and
 * reports once.
 */
#include "net/optional/websocket/websocket_channel.h"

#include "core/log.h"
#include "net/framing/packet.h"
#include "proto/error_code.h"

namespace ZoModel {

using namespace ErrorCode;

WChannel::WChannel(const Ref<AService>& service, IPEndPoint remote,
                   std::optional<WebSocketHandshake::Url> url)
    : AChannel(service, ChannelType::Connect, std::move(remote)),
      link(MakeRef<BufferedSocket>()),
      frames(WebSocketFrames::Role::Client, link->received, link->unsent),
      url(std::move(url)) {}

WChannel::WChannel(const Ref<AService>& service, IPEndPoint remote, Ref<BufferedSocket> accepted)
    : AChannel(service, ChannelType::Accept, std::move(remote)),
      link(std::move(accepted)),
      frames(WebSocketFrames::Role::Server, link->received, link->unsent) {}

void WChannel::Start() {
  if (state != State::Created) {
    return;
  }
  if (ChannelType == ChannelType::Accept) {
    // The listener has already queued the HTTP answer in `link->unsent`, so frames written from
    // now on follow it.
    BecomeConnected();
    return;
  }
  if (url) {
    link->socket = Socket::Connect(RemoteAddress);
  }
  state = State::Connecting;
}

void WChannel::Send(Proto::ByteView packet) {
  if (IsDisposed()) {
    throw InvalidOperationError("WChannel已经被Dispose, 不能发送消息");
  }
  Packet::RequireFits(packet);
  if (state == State::Connected) {
    frames.Write(packet);
  } else {
    // Copied, because the view need not outlive this call. BecomeConnected writes the queue in
    // order.
    queue.emplace_back(packet.begin(), packet.end());
  }
}

void WChannel::Poll() {
  // These are separate checks and not a chain, so one poll can pass through several states.
  // Receiving comes before flushing, so replies and pongs leave in the same poll.
  if (state == State::Connecting) {
    Attempt(&WChannel::Connect, ERR_WebsocketConnectError);
  }
  if (state == State::Upgrading) {
    Attempt(&WChannel::Upgrade, ERR_WebsocketConnectError);
  }
  if (state == State::Connected) {
    Attempt(&WChannel::Receive, ERR_WebsocketRecvError);
  }
  if (state == State::Connected) {
    Attempt(&WChannel::Flush, ERR_WebsocketSendError);
  }
}

void WChannel::Attempt(void (WChannel::*step)(), int32_t code) {
  try {
    (this->*step)();
  } catch (const std::exception& error) {
    Log::Error(error);
    Fail(code);
  }
}

void WChannel::Connect() {
  if (!url) {
    Fail(ERR_WebsocketConnectError);
    return;
  }
  const SocketError result = link->socket.ConnectResult();
  if (result == SocketError::Success) {
    // The key is kept, as CheckAnswer needs it to verify the server's proof.
    key = WebSocketHandshake::NewKey();
    link->Queue(WebSocketHandshake::Request(*url, key));
    state = State::Upgrading;
  } else if (result != SocketError::WouldBlock) {
    throw std::runtime_error(Format("cannot connect to {0}: {1}", RemoteAddress, result));
  }
}

void WChannel::Upgrade() {
  link->Flush();
  const bool isOpen = link->Fill();
  // The head is tried before `isOpen` is considered, so a complete answer counts even if the
  // server hung up right after it.
  if (WebSocketHandshake::ReadHead(link->received, answer)) {
    WebSocketHandshake::CheckAnswer(answer, key);
    BecomeConnected();
  } else if (!isOpen) {
    throw std::runtime_error(Format("{0} hung up before the upgrade", RemoteAddress));
  }
}

void WChannel::BecomeConnected() {
  state = State::Connected;
  for (const Proto::Bytes& packet : std::exchange(queue, {})) {
    frames.Write(packet);
  }
}

void WChannel::Receive() {
  const bool isOpen = link->Fill();
  // Packets are delivered before the status is judged, so those that arrived ahead of a close
  // still reach the reader.
  for (const Proto::Bytes& packet : frames.Read()) {
    Deliver(packet);
    // A reader may dispose the channel.
    if (state != State::Connected) {
      return;
    }
  }
  const WebSocketFrames::Status status = frames.GetStatus();
  if (status == WebSocketFrames::Status::ClosedByPeer) {
    Fail(ERR_WebsocketPeerReset);
  } else if (status == WebSocketFrames::Status::TooBig) {
    Fail(ERR_WebsocketMessageTooBig);
  } else if (status == WebSocketFrames::Status::Malformed) {
    throw FormatError(Format("{0} sent a malformed frame", RemoteAddress));
  } else if (!isOpen) {
    throw std::runtime_error(Format("{0} hung up without closing", RemoteAddress));
  }
}

void WChannel::Deliver(Proto::ByteView packet) {
  if (packet.size() > Packet::MaxPacketSize2) {
    // The close frame only gets into `unsent` here. Poll no longer flushes once the state is
    // Closed, so link->Close sends it on disposal.
    frames.Close(WebSocketFrames::CloseCode::TooBig, Format("message too big: {0}", packet.size()));
    Fail(ERR_WebsocketMessageTooBig);
  } else if (packet.size() < Packet::MinPacketSize) {
    Fail(ERR_PacketParserError);
  } else {
    OnRead(packet);
  }
}

void WChannel::Fail(int32_t code) {
  // The state changes before OnError runs, so a failure during the callback, or after disposal, is
  // not reported again.
  if (std::exchange(state, State::Closed) != State::Closed) {
    OnError(code);
  }
}

void WChannel::OnDispose() {
  // Only an established connection gets a closing frame; before the upgrade the peer does not
  // expect frames. It must be queued before link->Close, which sends it.
  if (std::exchange(state, State::Closed) == State::Connected) {
    frames.Close(WebSocketFrames::CloseCode::Normal);
  }
  link->Close();
  AChannel::OnDispose();
}

}  // namespace ZoModel
