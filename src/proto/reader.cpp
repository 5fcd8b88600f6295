#include "proto/reader.h"

#include <bit>
#include <climits>
#include <utility>

#include "proto/codec.h"
#include "proto/utf8.h"
#include "proto/wire.h"

namespace Proto {
namespace {

constexpr int kLongestVarint = 10;
// Unknown groups within groups; deeper than this, the bytes are taken to be hostile.
constexpr int kDeepestGroup = 64;

constexpr const char* kBadValue = "a value is malformed or cut short";
constexpr const char* kBadTag = "a tag is malformed";
constexpr const char* kBadUnknown = "an unknown field is malformed";

[[noreturn, gnu::noinline]] void Fail(const char* fault) {
  throw DecodeError(fault);
}

void Require(bool isValid, const char* fault) {
  if (!isValid) [[unlikely]] {
    Fail(fault);
  }
}

std::optional<uint64_t> LongVarintAt(const uint8_t*& next, const uint8_t* end) {
  uint64_t value = 0;
  for (int shift = 0, read = 0; read < kLongestVarint && next != end; shift += 7, ++read) {
    const uint8_t byte = *next++;
    value |= static_cast<uint64_t>(byte & 0x7f) << shift;
    if (byte < 0x80) {
      return value;
    }
  }
  return std::nullopt;
}

// Seven bits a byte, the lowest first, for at most ten bytes; bits beyond 64 are dropped, as
// every proto3 reader drops them. None when the input ends first or the tenth byte goes on.
inline std::optional<uint64_t> VarintAt(const uint8_t*& next, const uint8_t* end) {
  // Most tags and small numbers.
  if (next != end && *next < 0x80) [[likely]] {
    return *next++;
  }
  return LongVarintAt(next, end);
}

}  // namespace

uint32_t Reader::NextTag() {
  if (BytesLeft() <= 0) {
    return 0;
  }
  const std::optional<uint64_t> tag = VarintAt(next, end);
  // A tag is 32 bits: the rest of a longer varint is dropped.
  Require(tag && static_cast<uint32_t>(*tag) != 0, kBadTag);
  return static_cast<uint32_t>(*tag);
}

void Reader::Skip(uint32_t tag) {
  // No field has the number 0.
  Require(FieldOf(tag) != 0, kBadUnknown);
  switch (WireTypeOf(tag)) {
    case WireType::Varint:
      Require(VarintAt(next, end).has_value(), kBadUnknown);
      return;
    case WireType::Fixed64:
      SkipBytes(sizeof(uint64_t));
      return;
    case WireType::Length: {
      const std::optional<uint64_t> length = VarintAt(next, end);
      Require(length && *length <= INT_MAX, kBadUnknown);
      SkipBytes(*length);
      return;
    }
    case WireType::GroupStart:
      SkipGroup(FieldOf(tag));
      return;
    case WireType::Fixed32:
      SkipBytes(sizeof(uint32_t));
      return;
    default:
      // An end of group with no start, or a wire type that does not exist.
      Fail(kBadUnknown);
  }
}

void Reader::SkipBytes(size_t count) {
  Require(count <= static_cast<size_t>(end - next), kBadUnknown);
  next += count;
}

// Up to the end of the group that `field` started, skipping groups within it.
void Reader::SkipGroup(uint32_t field) {
  Require(++groupDepth <= kDeepestGroup, kBadUnknown);
  for (;;) {
    const std::optional<uint64_t> read = VarintAt(next, end);
    const auto tag = static_cast<uint32_t>(read.value_or(0));
    Require(tag != 0, kBadUnknown);
    if (WireTypeOf(tag) == WireType::GroupEnd) {
      Require(FieldOf(tag) == field, kBadUnknown);
      break;
    }
    Skip(tag);
  }
  --groupDepth;
}

uint64_t Reader::ReadVarint() {
  const std::optional<uint64_t> value = VarintAt(next, end);
  Require(value.has_value(), kBadValue);
  return *value;
}

template <class T>
T Reader::ReadFixed() {
  Require(sizeof(T) <= static_cast<size_t>(end - next), kBadValue);
  // Little-endian, whatever the machine's order.
  T bits = 0;
  for (size_t byte = 0; byte < sizeof bits; ++byte) {
    bits |= static_cast<T>(*next++) << (8 * byte);
  }
  return bits;
}

void Reader::Read(int32_t& value) {
  // A negative int32 comes as ten bytes, of which the low 32 bits count.
  value = static_cast<int32_t>(static_cast<uint32_t>(ReadVarint()));
}

void Reader::Read(int64_t& value) {
  value = static_cast<int64_t>(ReadVarint());
}

void Reader::Read(bool& value) {
  value = ReadVarint() != 0;
}

void Reader::Read(float& value) {
  value = std::bit_cast<float>(ReadFixed<uint32_t>());
}

void Reader::Read(double& value) {
  value = std::bit_cast<double>(ReadFixed<uint64_t>());
}

void Reader::Read(std::string& text) {
  AssignRepairedUtf8(text, ReadView());
}

void Reader::ReadBytes(std::string& bytes) {
  bytes = ReadView();
}

int Reader::ReadLength() {
  const std::optional<uint64_t> length = VarintAt(next, end);
  Require(length && *length <= INT_MAX && static_cast<int>(*length) <= BytesLeft(),
          "a length runs past the end");
  return static_cast<int>(*length);
}

std::string_view Reader::ReadView() {
  const int length = ReadLength();
  const std::string_view view(reinterpret_cast<const char*>(next), length);
  next += length;
  return view;
}

int Reader::EnterLength() {
  const int length = ReadLength();
  return std::exchange(bytesAfterEnd, static_cast<int>(end - next) - length);
}

void Reader::LeaveLength(int outer) {
  Require(BytesLeft() == 0, "a value runs past the end of its record");
  bytesAfterEnd = outer;
}

int Reader::BytesLeft() const {
  return static_cast<int>(end - next) - bytesAfterEnd;
}

}  // namespace Proto
