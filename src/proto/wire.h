// The proto3 wire format's tags, shared by the reader and the writer.
#pragma once

#include <cstdint>

namespace Proto {

// The low bits of a tag; the field's number is above them.
enum class WireType : uint32_t {
  Varint = 0,
  Fixed64 = 1,
  Length = 2,
  GroupStart = 3,
  GroupEnd = 4,
  Fixed32 = 5,
};

inline constexpr int kWireTypeBits = 3;

constexpr WireType WireTypeOf(uint32_t tag) {
  return static_cast<WireType>(tag & ((1u << kWireTypeBits) - 1));
}

constexpr uint32_t FieldOf(uint32_t tag) {
  return tag >> kWireTypeBits;
}

}  // namespace Proto
