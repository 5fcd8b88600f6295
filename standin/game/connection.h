// Loopback TCP that never blocks: a listening port, and a connection that carries messages.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "net/framing/packet_parser.h"
#include "proto/codec.h"

namespace Server {

// The realm checks a login and hands out a key; the gate takes the key and carries the game.
enum class Door { Realm, Gate };

class Connection {
 public:
  Connection(int descriptor, Door door) : descriptor(descriptor), door(door) {}
  Connection(const Connection&) = delete;
  ~Connection() { Close(); }

  Door Entrance() const { return door; }
  bool IsOpen() const { return descriptor >= 0; }
  // What has been sent still leaves.
  void Close();

  template <class Message>
  void Send(const Message& message) {
    Proto::Bytes packet;
    ZoModel::Packet::Begin(packet, Message::kOpcode);
    Proto::Encode(message, packet);
    ZoModel::Packet::WriteFrame(outgoing, packet);
  }

  // Hands the system as much as it takes of what has been sent.
  void Flush();
  // Closes once the peer has hung up and all its packets are read. Throws on a malformed frame.
  std::optional<Proto::Bytes> NextPacket();

 private:
  bool Receive();

  int descriptor;
  Door door;
  ZoModel::CircularBuffer outgoing;
  ZoModel::CircularBuffer incoming;
  ZoModel::PacketParser parser{incoming};
};

class Listener {
 public:
  // Port 0 takes a free one. Throws when the port is in use.
  Listener(uint16_t wantedPort, Door door);
  Listener(const Listener&) = delete;
  ~Listener();

  // "127.0.0.1:8761"
  std::string Address() const;
  // Null when nobody is waiting.
  std::shared_ptr<Connection> Accept() const;

 private:
  int descriptor;
  Door door;
  uint16_t port = 0;
};

}  // namespace Server
