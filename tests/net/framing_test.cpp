/*
 * Tests the bytes beneath the sessions: frames in a chunked circular buffer, the buffer as a
 * standard stream and as one end of an asynchronous copy, and messages whose class is looked up by
 * opcode. WriteFrame puts a size and a body into the buffer, and PacketParser takes them out
 * again. A complete frame takes two successful Parse calls, after which the packet can be read.
 */
#include <gmock/gmock.h>

#include <numeric>
#include <sstream>

#include "net/framing/packet_parser.h"
#include "net/messages/message_packer.h"
#include "net/transport/buffer_stream.h"
#include "proto/common/lobby_service.h"
#include "proto/interfaces.h"
#include "support/engine_test.h"

namespace ZoModel {
namespace {

using Bytes = std::vector<uint8_t>;

// Consecutive values, wrapping at 256 and starting from the size modulo 256, so a lost or repeated
// byte shows. For 20000 the first is 32.
Bytes Counting(size_t size) {
  Bytes bytes(size);
  std::iota(bytes.begin(), bytes.end(), static_cast<uint8_t>(size));
  return bytes;
}

TEST(Framing, PacketsSurviveChunkBoundariesUpToTheLargest) {
  for (const auto& [width, largest] : {std::pair{2, 65535}, {4, 1048560}}) {
    CircularBuffer buffer;
    PacketParser parser(buffer, width);
    // The first ends exactly with its chunk, and the second one byte short of that.
    for (const int size : {8192 - width, 8191 - width, 2, 20000, largest}) {
      // One buffer and one parser serve all the sizes, so each frame starts wherever the last one
      // ended within a chunk.
      Packet::WriteFrame(buffer, Counting(size), width);
      ASSERT_TRUE(parser.Parse() && parser.Parse());
      EXPECT_TRUE(std::ranges::equal(parser.GetPacket(), Counting(size))) << size;
      EXPECT_FALSE(parser.Parse());
    }
    // The size has to be refused before anything is written, or part of a frame would stay in the
    // buffer and spoil the next.
    EXPECT_THROW(Packet::WriteFrame(buffer, Counting(largest + 1), width), std::length_error);
    EXPECT_EQ(buffer.Length(), 0);
  }
}

TEST(Framing, RefusesASizeOutOfBounds) {
  // Sizes are little-endian and signed: F1 FF 0F 00 is 1048561, one above the largest allowed, and
  // four FF bytes are -1. The last case fails for its width of three, whatever its bytes.
  const std::pair<Bytes, std::string> cases[] = {
      {{1, 0}, "recv packet size error:, 可能是外网探测端口: 1"},
      {{0xF1, 0xFF, 0x0F, 0}, "recv packet size error, 可能是外网探测端口: 1048561"},
      {{0xFF, 0xFF, 0xFF, 0xFF}, "recv packet size error, 可能是外网探测端口: -1"},
      {{9, 0, 0}, "packet size byte count must be 2 or 4!"},
  };
  for (const auto& [size, text] : cases) {
    CircularBuffer buffer;
    // Only the size is written, so it has to be judged before any body arrives.
    buffer.Write(size);
    PacketParser parser(buffer, static_cast<int>(size.size()));
    EXPECT_THAT([&] { parser.Parse(); }, testing::ThrowsMessage<std::exception>(text));
  }
}

// A stream whose one operation waits for the test.
struct SlowStream {
  // Fills all the room at once, but the number of bytes that count is whatever the test later sets
  // as the result.
  ZoTask<size_t> ReadAsync(std::span<uint8_t> room) {
    std::ranges::fill(room, 'x');
    return done.Task();
  }
  ZoTask<> WriteAsync(std::span<const uint8_t> bytes) {
    written += bytes.size();
    return done.Task();
  }

  ZoTaskCompletionSource<size_t> done;
  size_t written = 0;
};

TEST(Framing, ABufferServesAsAStream) {
  const auto buffer = MakeRef<CircularBuffer>();
  BufferStream surface(buffer);
  std::iostream stream(&surface);
  const std::string longerThanAChunk(10000, 'a');
  stream << longerThanAChunk << ' ' << 42 << '!';
  std::string word;
  int number = 0;
  stream >> word >> number;
  EXPECT_EQ(word, longerThanAChunk);
  EXPECT_EQ(number, 42);
  // Reading the number has to look at the '!' to know where it ends, and must leave it in the
  // buffer.
  EXPECT_EQ(buffer->Length(), 1);

  const auto source = MakeRef<SlowStream>();
  const ZoTask<size_t> filled = WriteAsync(buffer, source);
  // Bytes of a read still under way do not count yet. The result 3 then adds three of the 'x' to
  // the '!', which makes 4.
  EXPECT_EQ(buffer->Length(), 1);
  source->done.SetResult(3);
  EXPECT_EQ(filled.GetResult(), 3);

  const auto sink = MakeRef<SlowStream>();
  ReadAsync(buffer, sink).NoAwait();
  // The bytes stay in the buffer until the sink has finished with them; only then does the stream
  // reach its end.
  EXPECT_EQ(buffer->Length(), 4);
  sink->done.SetResult(0);
  EXPECT_EQ(sink->written, 4);
  EXPECT_EQ(stream.get(), EOF);
}

using Packer = Testing::EngineTest;

TEST_F(Packer, MakesAMessageOfAClassThatIsKnownOnlyAtRunTime) {
  using Request = ZoHotfix::C2L_SetAgencyLv;
  static_assert(IAdministratorRequest<Request> && IUserRequest<Request> && !IActorRequest<Request>);
  const Request sent{.RpcId = 1, .AgencyLv = 3};
  // Only the opcode tells the parser which class to build, and the Value keeps that class for As
  // to check.
  const Value received =
      ProtobufHelper::FromBytes(MessageClass::Of(Request::kOpcode), ProtobufHelper::ToBytes(sent));
  EXPECT_EQ(received.As<Request>(), sent);
}

}  // namespace
}  // namespace ZoModel
