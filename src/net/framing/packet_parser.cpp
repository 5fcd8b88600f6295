/*
 * Turns a stream of bytes into packets in two states: Parse waits for the whole size, then for
 * that many bytes, and returns false while either is incomplete. A finished packet is held until
 * GetPacket takes it, and until then Parse reads nothing more.
 */
#include "net/framing/packet_parser.h"

#include <fmt/core.h>

#include <stdexcept>

namespace ZoModel {

bool PacketParser::Parse() {
  if (isOK) {
    return true;
  }
  if (state == ParserState::PacketSize) {
    if (buffer.Length() < static_cast<size_t>(packetSizeLength)) {
      return false;
    }
    packetSize = ReadSize();
    // The size has left the buffer by now, so this must be remembered between calls, or the next
    // one would take bytes of the body for a size.
    state = ParserState::PacketBody;
  }
  if (buffer.Length() < packetSize) {
    return false;
  }
  buffer.Read(packet, packetSize);
  state = ParserState::PacketSize;
  isOK = true;
  return true;
}

std::span<const uint8_t> PacketParser::GetPacket() {
  isOK = false;
  return packet;
}

size_t PacketParser::ReadSize() {
  const bool isShort = packetSizeLength == Packet::PacketSizeLength2;
  if (!isShort && packetSizeLength != Packet::PacketSizeLength4) {
    throw std::invalid_argument("packet size byte count must be 2 or 4!");
  }
  std::array<uint8_t, Packet::PacketSizeLength4> bytes{};
  buffer.Read(std::span(bytes).first(packetSizeLength));
  uint32_t size = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    size |= uint32_t{bytes[i]} << 8 * i;
  }
  if (size < Packet::MinPacketSize || size > Packet::MaxPacketSize4) {
    throw std::length_error(fmt::format("recv packet size error{}, 可能是外网探测端口: {}",
                                        isShort ? ":" : "", static_cast<int32_t>(size)));
  }
  return size;
}

}  // namespace ZoModel
