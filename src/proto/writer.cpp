#include "proto/writer.h"

#include <google/protobuf/io/coded_stream.h>

#include <algorithm>
#include <bit>

namespace Proto {
namespace {

using google::protobuf::io::CodedOutputStream;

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
    CodedOutputStream::WriteLittleEndian32ToArray(std::bit_cast<uint32_t>(value),
                                                  destination + size);
  }
  size += sizeof value;
}

void Writer::Put(double value) {
  if (destination) {
    CodedOutputStream::WriteLittleEndian64ToArray(std::bit_cast<uint64_t>(value),
                                                  destination + size);
  }
  size += sizeof value;
}

void Writer::PutVarint(uint64_t value) {
  if (destination) {
    CodedOutputStream::WriteVarint64ToArray(value, destination + size);
  }
  size += CodedOutputStream::VarintSize64(value);
}

}  // namespace Proto
