#include "proto/reader.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>

#include <bit>
#include <utility>

#include "proto/codec.h"
#include "proto/utf8.h"

namespace Proto {
namespace {

using google::protobuf::internal::WireFormatLite;

constexpr const char* kBadValue = "a value is malformed or cut short";

[[noreturn, gnu::noinline]] void Fail(const char* fault) {
  throw DecodeError(fault);
}

void Require(bool isValid, const char* fault) {
  if (!isValid) [[unlikely]] {
    Fail(fault);
  }
}

// Everything that has not been read yet.
std::span<const char> Unread(google::protobuf::io::CodedInputStream& stream) {
  const void* start = nullptr;
  int size = 0;
  stream.GetDirectBufferPointerInline(&start, &size);
  return {static_cast<const char*>(start), static_cast<size_t>(size)};
}

}  // namespace

uint32_t Reader::NextTag() {
  if (BytesLeft() <= 0) {
    return 0;
  }
  // A tag is 32 bits: the rest of a longer varint is dropped.
  const uint32_t tag = stream.ReadTagNoLastTag();
  Require(tag != 0, "a tag is malformed");
  return tag;
}

// The stream refuses field number 0, an end of group with no start and groups nested too deep.
void Reader::Skip(uint32_t tag) {
  Require(WireFormatLite::SkipField(&stream, tag), "an unknown field is malformed");
}

void Reader::Read(int32_t& value) {
  // A negative int32 comes as ten bytes, of which the low 32 bits count.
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
  uint64_t bits = 0;
  Require(stream.ReadVarint64(&bits), kBadValue);
  value = bits != 0;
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

int Reader::ReadLength() {
  int length = 0;
  Require(stream.ReadVarintSizeAsInt(&length) && length <= BytesLeft(),
          "a length runs past the end");
  return length;
}

std::string_view Reader::ReadView() {
  const int length = ReadLength();
  const std::string_view view(Unread(stream).data(), length);
  stream.Skip(length);
  return view;
}

// The stream's own PushLimit would accept a length that runs past the end, and is slower.
int Reader::EnterLength() {
  const int length = ReadLength();
  return std::exchange(bytesAfterEnd, static_cast<int>(Unread(stream).size()) - length);
}

void Reader::LeaveLength(int outer) {
  Require(BytesLeft() == 0, "a value runs past the end of its record");
  bytesAfterEnd = outer;
}

int Reader::BytesLeft() const {
  return static_cast<int>(Unread(stream).size()) - bytesAfterEnd;
}

}  // namespace Proto
