/*
 * Builds packets, takes them apart, and puts finished ones into a buffer behind their size. Begin
 * starts a packet that the caller extends, OpcodeOf and BodyOf read one back, and WriteFrame makes
 * its checks before its first write, so a rejected packet leaves the buffer as it was.
 */
#include "net/framing/packet.h"

#include <fmt/core.h>

#include <stdexcept>

namespace ZoModel::Packet {
namespace {

void RequireOpcode(std::span<const uint8_t> packet) {
  if (packet.size() < MinPacketSize) {
    throw std::length_error(fmt::format("packet too small: {}", packet.size()));
  }
}

}  // namespace

void Begin(std::vector<uint8_t>& packet, uint16_t opcode) {
  packet.assign({static_cast<uint8_t>(opcode), static_cast<uint8_t>(opcode >> 8)});
}

uint16_t OpcodeOf(std::span<const uint8_t> packet) {
  RequireOpcode(packet);
  return static_cast<uint16_t>(packet[OpcodeIndex] | packet[OpcodeIndex + 1] << 8);
}

std::span<const uint8_t> BodyOf(std::span<const uint8_t> packet) {
  RequireOpcode(packet);
  return packet.subspan(MessageIndex);
}

void RequireFits(std::span<const uint8_t> packet, size_t limit) {
  if (packet.size() > limit) {
    throw std::length_error(fmt::format("send packet too large: {}", packet.size()));
  }
}

void WriteFrame(CircularBuffer& buffer, std::span<const uint8_t> packet, int packetSizeLength) {
  if (packetSizeLength != PacketSizeLength2 && packetSizeLength != PacketSizeLength4) {
    throw std::invalid_argument("packet size must be 2 or 4!");
  }
  RequireFits(packet, packetSizeLength == PacketSizeLength2 ? MaxPacketSize2 : MaxPacketSize4);
  std::array<uint8_t, PacketSizeLength4> size{};
  for (size_t i = 0; i < size.size(); ++i) {
    // Low byte first: a packet of 300 bytes gives 44, 1, 0, 0, of which a two-byte size keeps 44,
    // 1.
    size[i] = static_cast<uint8_t>(packet.size() >> 8 * i);
  }
  buffer.Write(std::span(size).first(packetSizeLength));
  buffer.Write(packet);
}

}  // namespace ZoModel::Packet
