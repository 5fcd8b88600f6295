// The fixture of tests that play the server's end of a real loopback connection.
#pragma once

#include <functional>

#include "core_support/core_test.h"
#include "engine/socket/socket.h"
#include "net/framing/packet_parser.h"
#include "net/hotfix/session.h"

namespace Testing {

Proto::Bytes FrameOf(uint16_t opcode, const Proto::Bytes& body);
Proto::Bytes FrameOf(ZoModel::MessageView message);

class NetTest : public CoreTest {
 protected:
  NetTest();

  // StartLayers, and then the network, the registries, the dispatchers and the session holder.
  void StartNet();
  // Opens the gate session, puts it in the holder, and accepts it as `server`.
  Engine::Ref<ZoHotfix::Session> Connect();
  void Accept();
  std::string ServerAddress() const { return listener.LocalEndPoint().ToString(); }

  // Runs frames. Throws when that does not help.
  void RunUntil(const std::function<bool()>& isDone);

  // Both return after a frame in which the client could read.
  void Write(Proto::ByteView bytes);
  void Push(ZoModel::MessageView message) { Write(FrameOf(message)); }

  // The client's next packet, and the same as a message that must be a T.
  Proto::Bytes ReceivePacket();
  template <class T>
  T Receive() {
    const Proto::Bytes packet = ReceivePacket();
    EXPECT_EQ(ZoModel::Packet::OpcodeOf(packet), T::kOpcode);
    return Proto::Decode<T>(ZoModel::Packet::BodyOf(packet));
  }
  // Whether the client has sent a packet that has not been received yet.
  bool HasPacket();

  Engine::Socket listener;
  Engine::Socket server;

 private:
  ZoModel::CircularBuffer received;
  ZoModel::PacketParser parser{received};
};

}  // namespace Testing
