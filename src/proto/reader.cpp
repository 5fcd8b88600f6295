#include "proto/reader.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>

#include <bit>

#include "proto/codec.h"
#include "proto/utf8.h"

namespace Proto {
namespace {

void Require(bool isValid, const char* fault) {
  if (!isValid) [[unlikely]] {
    throw DecodeError(fault);
  }
}

constexpr const char* kBadValue = "a value is malformed or cut short";

}  // namespace

uint32_t Reader::NextTag() {
  if (IsAtEnd()) {
    return 0;
  }
  const uint32_t tag = stream.ReadTagNoLastTag();
  Require(tag != 0, "a tag is malformed");
  return tag;
}

void Reader::Skip(uint32_t tag) {
  Require(google::protobuf::internal::WireFormatLite::SkipField(&stream, tag),
          "an unknown field is malformed");
}

void Reader::Read(int32_t& value) {
  uint32_t bits = 0;
  Require(stream.ReadVarint32(&bits), kBadValue);
  value = static_cast<int32_t>(bits);
}

void Reader::Read(int64_t& value) {
  uint64_t bits = 0;
  Require(stream.ReadVarint64(&bits), kBadValue);
  value = static_cast<int64_t>(bits);
}

void Reader::Read(bool& value) {
  int64_t number = 0;
  Read(number);
  value = number != 0;
}

void Reader::Read(float& value) {
  uint32_t bits = 0;
  Require(stream.ReadLittleEndian32(&bits), kBadValue);
  value = std::bit_cast<float>(bits);
}

void Reader::Read(double& value) {
  uint64_t bits = 0;
  Require(stream.ReadLittleEndian64(&bits), kBadValue);
  value = std::bit_cast<double>(bits);
}

void Reader::Read(std::string& text) {
  AssignRepairedUtf8(text, ReadView());
}

void Reader::ReadBytes(std::string& bytes) {
  bytes = ReadView();
}

// PushLimit would accept a length that runs past the end, and so a truncated record.
int Reader::ReadLength() {
  int length = 0;
  Require(stream.ReadVarintSizeAsInt(&length) && length <= stream.BytesUntilLimit(),
          "a length runs past the end");
  return length;
}

std::string_view Reader::ReadView() {
  const int length = ReadLength();
  const void* start = nullptr;
  int available = 0;
  stream.GetDirectBufferPointerInline(&start, &available);
  stream.Skip(length);
  return {static_cast<const char*>(start), static_cast<size_t>(length)};
}

int Reader::EnterLength() {
  return stream.PushLimit(ReadLength());
}

void Reader::LeaveLength(int outer) {
  stream.PopLimit(outer);
}

bool Reader::IsAtEnd() const {
  const void* start = nullptr;
  int available = 0;
  stream.GetDirectBufferPointerInline(&start, &available);
  return available == 0;
}

}  // namespace Proto
