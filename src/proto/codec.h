// Turns messages into proto3 bytes and back. It keeps no state, so any thread may use it.
#pragma once

#include <span>
#include <stdexcept>

#include "proto/message.h"

namespace Proto {

class MessagePool;

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

// The bytes are not valid proto3.
class DecodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace Detail {
void Write(const void* message, void (*writeTo)(const void*, Writer&), Bytes& bytes);
void Read(void* message, void (*mergeFrom)(void*, Reader&), ByteView body, MessagePool* pool);
}  // namespace Detail

// Appends to `bytes`.
template <Encodable T>
void Encode(const T& message, Bytes& bytes) {
  Detail::Write(
      &message, [](const void* m, Writer& out) { static_cast<const T*>(m)->WriteTo(out); }, bytes);
}

template <Encodable T>
Bytes Encode(const T& message) {
  Bytes bytes;
  Encode(message, bytes);
  return bytes;
}

// Replaces every field of `message` and reuses its memory; `pool` takes and lends the records by
// which its lists shrink and grow. Invalid UTF-8 becomes U+FFFD. After a DecodeError the message
// holds what was read before the fault.
template <Encodable T>
void Decode(ByteView body, T& message, MessagePool* pool = nullptr) {
  Detail::Read(
      &message, [](void* m, Reader& in) { static_cast<T*>(m)->MergeFrom(in); }, body, pool);
}

template <Encodable T>
T Decode(ByteView body) {
  T message;
  Decode(body, message);
  return message;
}

}  // namespace Proto
