#include "core/text/serialization.h"

#include <istream>
#include <ostream>

#include "core/errors.h"

namespace ZoModel {
namespace {

uint8_t NextByte(std::istream& stream) {
  char byte = 0;
  if (!stream.get(byte)) {
    throw FormatError("the stream ends inside a document");
  }
  return static_cast<uint8_t>(byte);
}

}  // namespace

// A document opens with its whole size, low byte first. Nothing is allocated on that word alone.
Document ParseBson(std::istream& stream) {
  std::vector<uint8_t> bytes;
  uint32_t size = 0;
  for (size_t i = 0; i < sizeof size; ++i) {
    size |= uint32_t{bytes.emplace_back(NextByte(stream))} << 8 * i;
  }
  while (bytes.size() < size) {
    bytes.push_back(NextByte(stream));
  }
  return ParseBson(bytes);
}

void WriteBson(const Document& document, std::ostream& stream) {
  const std::vector<uint8_t> bytes = WriteBson(document);
  if (!stream.write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes))) {
    throw std::ios_base::failure("the stream did not take the document");
  }
}

}  // namespace ZoModel
