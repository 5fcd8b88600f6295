// Feeds arbitrary bytes through the framing and the decoder, as a hostile server would.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>

#include "net/framing/packet_parser.h"
#include "proto/codec.h"
#include "proto/message_pool.h"
#include "proto/messages.h"

namespace {

using Proto::ByteView;
namespace Packet = ZoModel::Packet;

void Require(bool holds, const char* rule) {
  if (!holds) {
    std::fprintf(stderr, "Broken rule: %s\n", rule);
    std::abort();
  }
}

struct Connection {
  Proto::MessagePool pool;
  std::map<uint16_t, std::shared_ptr<void>> instances;
};

// Decodes into a new message or into the connection's own, and encodes the result.
using Relay = Proto::Bytes (*)(ByteView body, Connection* connection);

template <class T>
Proto::Bytes RelayAs(ByteView body, Connection* connection) {
  T fresh;
  T* message = &fresh;
  if (connection) {
    std::shared_ptr<void>& instance = connection->instances[T::kOpcode];
    if (!instance) {
      instance = {static_cast<void*>(new T), +[](void* old) { delete static_cast<T*>(old); }};
    }
    message = static_cast<T*>(instance.get());
  }
  Proto::Decode(body, *message, connection ? &connection->pool : nullptr);
  return Proto::Encode(*message);
}

// Every opcode stands for some class, so that no effort goes into guessing them.
Relay RelayFor(uint16_t opcode) {
  static const std::vector<Relay> relays = [] {
    std::vector<Relay> all;
    Proto::ForEachClass([&]<class T>() { all.push_back(RelayAs<T>); });
    return all;
  }();
  return relays[opcode % relays.size()];
}

void Check(ByteView packet, Connection& connection) {
  const Relay relay = RelayFor(Packet::OpcodeOf(packet));
  Proto::Bytes encoded;
  try {
    encoded = relay(Packet::BodyOf(packet), &connection);
  } catch (const Proto::DecodeError&) {
    return;
  }
  Require(relay(Packet::BodyOf(packet), nullptr) == encoded,
          "a reused message reads like a new one");
  Require(relay(encoded, nullptr) == encoded, "what was encoded decodes to the same message");
}

// Returns when the input ends or at the first bad size.
void Receive(ByteView input, int sizeLength, size_t bytesPerRead, ZoModel::CircularBuffer& buffer) {
  ZoModel::PacketParser parser(buffer, sizeLength);
  Connection connection;
  size_t parsed = 0;
  for (size_t received = 0; received < input.size(); received += bytesPerRead) {
    buffer.Write(input.subspan(received, std::min(bytesPerRead, input.size() - received)));
    try {
      while (parser.Parse()) {
        const ByteView packet = parser.GetPacket();
        Require(std::ranges::equal(packet, input.subspan(parsed + sizeLength, packet.size())),
                "a packet is the bytes after its size");
        parsed += sizeLength + packet.size();
        Check(packet, connection);
      }
    } catch (const std::length_error&) {
      return;
    }
  }
}

}  // namespace

// The first byte picks the width of the size and how the input is split; the second, how near the
// end of a chunk it begins.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) {
    return 0;
  }
  ZoModel::CircularBuffer buffer;
  const size_t offset = buffer.Last().size() - data[1];
  buffer.Commit(offset);
  buffer.Consume(offset);
  Receive({data + 2, size - 2}, data[0] % 2 == 0 ? 2 : 4, data[0] / 2 + 1, buffer);
  return 0;
}
