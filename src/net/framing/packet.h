// The layout of a frame: a little-endian size, then a packet of that size, which is a little-endian
// opcode and the message's body.
#pragma once

#include "net/framing/circular_buffer.h"

namespace ZoModel::Packet {

inline constexpr int PacketSizeLength2 = 2;
inline constexpr int PacketSizeLength4 = 4;

inline constexpr size_t MinPacketSize = 2;
inline constexpr size_t MaxPacketSize2 = 65535;
inline constexpr size_t MaxPacketSize4 = MaxPacketSize2 * 16;

inline constexpr size_t OpcodeIndex = 0;
inline constexpr size_t MessageIndex = 2;

// Makes `packet` just the opcode, ready for the body to be appended.
void Begin(std::vector<uint8_t>& packet, uint16_t opcode);

// Both throw when the packet is too short to have an opcode.
uint16_t OpcodeOf(std::span<const uint8_t> packet);
std::span<const uint8_t> BodyOf(std::span<const uint8_t> packet);

// Throws std::length_error when the packet is too large to send.
void RequireFits(std::span<const uint8_t> packet, size_t limit = MaxPacketSize2);

// Appends the size and the packet. Throws, and appends nothing, when the packet is too large.
void WriteFrame(CircularBuffer& buffer, std::span<const uint8_t> packet,
                int packetSizeLength = PacketSizeLength2);

}  // namespace ZoModel::Packet
