// Cuts the bytes that a connection has received into packets.
#pragma once

#include "net/framing/packet.h"

namespace ZoModel {

enum class ParserState { PacketSize, PacketBody };

class PacketParser {
 public:
  explicit PacketParser(CircularBuffer& buffer, int packetSizeLength = Packet::PacketSizeLength2)
      : buffer(buffer), packetSizeLength(packetSizeLength) {}

  // Whether a packet is ready. Throws on a size out of bounds, after which nothing can be trusted.
  bool Parse();
  // Takes the packet, which stays valid until the next Parse.
  std::span<const uint8_t> GetPacket();

 private:
  size_t ReadSize();

  CircularBuffer& buffer;
  int packetSizeLength;
  ParserState state = ParserState::PacketSize;
  size_t packetSize = 0;
  std::vector<uint8_t> packet;
  bool isOK = false;
};

}  // namespace ZoModel
