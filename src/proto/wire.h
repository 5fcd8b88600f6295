// The proto3 wire format's tags, shared by the writer and the generator that emits the readers.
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

}  // namespace Proto
