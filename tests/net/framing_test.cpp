#include <gmock/gmock.h>

#include <numeric>

#include "net/framing/packet_parser.h"

namespace ZoModel {
namespace {

using Bytes = std::vector<uint8_t>;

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
      Packet::WriteFrame(buffer, Counting(size), width);
      ASSERT_TRUE(parser.Parse() && parser.Parse());
      EXPECT_TRUE(std::ranges::equal(parser.GetPacket(), Counting(size))) << size;
      EXPECT_FALSE(parser.Parse());
    }
    EXPECT_THROW(Packet::WriteFrame(buffer, Counting(largest + 1), width), std::length_error);
    EXPECT_EQ(buffer.Length(), 0);
  }
}

TEST(Framing, RefusesASizeOutOfBounds) {
  const std::pair<Bytes, std::string> cases[] = {
      {{1, 0}, "recv packet size error:, 可能是外网探测端口: 1"},
      {{0xF1, 0xFF, 0x0F, 0}, "recv packet size error, 可能是外网探测端口: 1048561"},
      {{0xFF, 0xFF, 0xFF, 0xFF}, "recv packet size error, 可能是外网探测端口: -1"},
      {{9, 0, 0}, "packet size byte count must be 2 or 4!"},
  };
  for (const auto& [size, text] : cases) {
    CircularBuffer buffer;
    buffer.Write(size);
    PacketParser parser(buffer, static_cast<int>(size.size()));
    EXPECT_THAT([&] { parser.Parse(); }, testing::ThrowsMessage<std::exception>(text));
  }
}

}  // namespace
}  // namespace ZoModel
