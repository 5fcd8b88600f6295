/*
 * Plays the server's end of a loopback connection, while the client under test runs in the same
 * process. StartNet has to come before Connect, because Connect puts its session in the holder
 * that StartNet adds to the scene. From then on bytes pass through `server`, and each wait goes
 * through RunUntil, which runs frames so that the client gets its turns.
 */
#include "net_support/net_test.h"

#include <chrono>

#include "net/messages/message_dispatcher_component.h"
#include "net/messages/opcode_type_component.h"
#include "net/model/network_component.h"
#include "net/registration.h"

namespace Testing {

using namespace ZoModel;

Proto::Bytes FrameOf(uint16_t opcode, const Proto::Bytes& body) {
  Proto::Bytes bytes;
  Packet::Begin(bytes, opcode);
  bytes.insert(bytes.end(), body.begin(), body.end());
  CircularBuffer buffer;
  Packet::WriteFrame(buffer, bytes);
  buffer.Read(bytes, buffer.Length());
  return bytes;
}

Proto::Bytes FrameOf(MessageView message) {
  Proto::Bytes body;
  message.AppendTo(body);
  return FrameOf(message.Opcode(), body);
}

// Port 0 lets the system pick a free port; ServerAddress reports which one it was.
NetTest::NetTest() : listener(Socket::Listen({"127.0.0.1", 0}, 1)) {
  ZoModel::RegisterNet(modelTypes);
  ZoHotfix::RegisterNet(hotfixTypes);
}

void NetTest::StartNet() {
  StartLayers();
  Game::Scene()->AddComponent<NetOuterComponent>();
  Game::Scene()->AddComponent<OpcodeTypeComponent>();
  Game::Scene()->AddComponent<MessageDispatcherComponent>();
  ZoHotfix::Game::Scene()->AddComponent<ZoHotfix::OpcodeTypeComponent>();
  ZoHotfix::Game::Scene()->AddComponent<ZoHotfix::MessageDispatcherComponent>();
  ZoHotfix::Game::Scene()->AddComponent<ZoHotfix::SessionComponent>();
}

Ref<ZoHotfix::Session> NetTest::Connect() {
  const auto session = ZoHotfix::Session::Open(ServerAddress());
  // Accept runs frames, so the session is in the holder before the first of them.
  ZoHotfix::SessionComponent::Instance()->Session = session;
  Accept();
  return session;
}

void NetTest::Accept() {
  IPEndPoint remote;
  // Anything but Success counts as "not yet", so a lasting error ends as RunUntil's exception.
  RunUntil([&] { return listener.Accept(server, remote) == SocketError::Success; });
}

// The kernel runs on real time, so patience is measured in it too.
void NetTest::RunUntil(const std::function<bool()>& isDone) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!isDone()) {
    if (std::chrono::steady_clock::now() > deadline) {
      throw std::runtime_error("waited in vain");
    }
    RunFrames();
  }
}

void NetTest::Write(Proto::ByteView bytes) {
  RunUntil([&] {
    // A send may take only part of the bytes; the rest follows after another frame.
    bytes = bytes.subspan(server.Send(bytes).count);
    return bytes.empty();
  });
  RunFrames();
}

bool NetTest::HasPacket() {
  while (const size_t count = server.Receive(received.Last()).count) {
    received.Commit(count);
  }
  return parser.Parse();
}

Proto::Bytes NetTest::ReceivePacket() {
  RunUntil([&] { return HasPacket(); });
  const Proto::ByteView packet = parser.GetPacket();
  // Copied, so that the packet does not depend on the parser's buffer.
  return {packet.begin(), packet.end()};
}

}  // namespace Testing
