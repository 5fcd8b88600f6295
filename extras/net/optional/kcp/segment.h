// The unit that two KCP ends exchange: a little-endian header of 24 bytes and a payload.
#pragma once

#include <optional>

#include "proto/codec.h"

namespace ZoModel {

struct KcpSegment {
  enum class Command : uint8_t { Data = 81, Ack, WindowAsk, WindowTell };

  static constexpr size_t kHeaderSize = 24;

  // Takes the first segment off `bytes`. Nothing when it is cut short or of an unknown kind.
  static std::optional<KcpSegment> Read(Proto::ByteView& bytes);
  void AppendTo(Proto::Bytes& bytes) const;

  uint32_t conversation = 0;
  Command command = Command::Data;
  // How many more segments its message has.
  uint8_t fragmentsLeft = 0;
  // For how many more segments the sender has room.
  uint16_t window = 0;
  // An acknowledgement repeats these two from the segment that it answers.
  uint32_t sentAt = 0;
  uint32_t number = 0;
  // The sender has received every segment before this one.
  uint32_t firstMissing = 0;
  Proto::Bytes payload;
};

// The number at the front of `bytes`, which loses it. The caller has checked the length.
template <std::unsigned_integral Number>
Number TakeLittleEndian(Proto::ByteView& bytes) {
  Number number = 0;
  for (size_t i = 0; i < sizeof(Number); ++i) {
    number |= static_cast<Number>(Number{bytes[i]} << 8 * i);
  }
  bytes = bytes.subspan(sizeof(Number));
  return number;
}

template <std::unsigned_integral Number>
void AppendLittleEndian(Proto::Bytes& bytes, Number number) {
  for (size_t i = 0; i < sizeof(Number); ++i) {
    bytes.push_back(static_cast<uint8_t>(number >> 8 * i));
  }
}

}  // namespace ZoModel
