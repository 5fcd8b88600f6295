/*
 * Converts KCP segments to and from bytes. Read and AppendTo must keep the same field order, as
 * only the order of their calls defines the layout.
 */
#include "net/optional/kcp/segment.h"

namespace ZoModel {

std::optional<KcpSegment> KcpSegment::Read(Proto::ByteView& bytes) {
  if (bytes.size() < kHeaderSize) {
    return std::nullopt;
  }
  // Braced initialisers run from left to right, so each call takes the next field: 4 + 1 + 1 + 2 +
  // 3 * 4 bytes, and the length's 4 make 24.
  KcpSegment segment{.conversation = TakeLittleEndian<uint32_t>(bytes),
                     .command = Command{TakeLittleEndian<uint8_t>(bytes)},
                     .fragmentsLeft = TakeLittleEndian<uint8_t>(bytes),
                     .window = TakeLittleEndian<uint16_t>(bytes),
                     .sentAt = TakeLittleEndian<uint32_t>(bytes),
                     .number = TakeLittleEndian<uint32_t>(bytes),
                     .firstMissing = TakeLittleEndian<uint32_t>(bytes)};
  const uint32_t length = TakeLittleEndian<uint32_t>(bytes);
  // The header is already off `bytes`, so a length of 10 with 9 bytes left is refused.
  if (length > bytes.size() || segment.command < Command::Data ||
      segment.command > Command::WindowTell) {
    return std::nullopt;
  }
  segment.payload.assign(bytes.begin(), bytes.begin() + length);
  bytes = bytes.subspan(length);
  return segment;
}

void KcpSegment::AppendTo(Proto::Bytes& bytes) const {
  AppendLittleEndian(bytes, conversation);
  bytes.push_back(static_cast<uint8_t>(command));
  bytes.push_back(fragmentsLeft);
  AppendLittleEndian(bytes, window);
  for (const uint32_t word :
       {sentAt, number, firstMissing, static_cast<uint32_t>(payload.size())}) {
    AppendLittleEndian(bytes, word);
  }
  bytes.insert(bytes.end(), payload.begin(), payload.end());
}

}  // namespace ZoModel
