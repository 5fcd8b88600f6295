#include "proto/writer.h"

#include <algorithm>
#include <bit>

namespace Proto {
namespace {

// Little-endian, whatever the machine's order.
template <class T>
void PutFixed(T bits, uint8_t* destination) {
  for (size_t byte = 0; byte < sizeof bits; ++byte) {
    destination[byte] = static_cast<uint8_t>(bits >> (8 * byte));
  }
}

}  // namespace

void Writer::Write(int field, const std::string& text) {
  if (!text.empty()) {
    WriteElement(field, text);
  }
}

void Writer::WriteElement(int field, const std::string& text) {
  PutLength(field, text.size());
  if (destination) {
    std::ranges::copy(text, destination + size);
  }
  size += text.size();
}

void Writer::PutTag(int field, WireType type) {
  Put(field << kWireTypeBits | static_cast<int>(type));
}

void Writer::PutLength(int field, size_t length) {
  PutTag(field, WireType::Length);
  PutVarint(length);
}

void Writer::Put(float value) {
  if (destination) {
    PutFixed(std::bit_cast<uint32_t>(value), destination + size);
  }
  size += sizeof value;
}

void Writer::Put(double value) {
  if (destination) {
    PutFixed(std::bit_cast<uint64_t>(value), destination + size);
  }
  size += sizeof value;
}

// Seven bits a byte, the lowest first.
void Writer::PutVarint(uint64_t value) {
  if (!destination) {
    size += std::max<size_t>(1, (static_cast<size_t>(std::bit_width(value)) + 6) / 7);
    return;
  }
  for (; value >= 0x80; value >>= 7) {
    destination[size++] = static_cast<uint8_t>(value | 0x80);
  }
  destination[size++] = static_cast<uint8_t>(value);
}

}  // namespace Proto
