#include "proto/utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Proto {
namespace {

constexpr std::string_view kReplacement = "\uFFFD";

// The well-formed sequences. The narrow second bytes rule out overlong forms, surrogates and
// whatever lies above U+10FFFF.
struct Form {
  uint8_t firstLow, firstHigh, secondLow, secondHigh;
  size_t length;
};

constexpr Form kForms[] = {
    {0x00, 0x7F, 0x00, 0x00, 1}, {0xC2, 0xDF, 0x80, 0xBF, 2}, {0xE0, 0xE0, 0xA0, 0xBF, 3},
    {0xE1, 0xEC, 0x80, 0xBF, 3}, {0xED, 0xED, 0x80, 0x9F, 3}, {0xEE, 0xEF, 0x80, 0xBF, 3},
    {0xF0, 0xF0, 0x90, 0xBF, 4}, {0xF1, 0xF3, 0x80, 0xBF, 4}, {0xF4, 0xF4, 0x80, 0x8F, 4},
};

struct Sequence {
  size_t length;
  bool isValid;
};

bool IsBetween(char byte, uint8_t low, uint8_t high) {
  return static_cast<uint8_t>(byte) >= low && static_cast<uint8_t>(byte) <= high;
}

Sequence FirstSequence(std::string_view bytes) {
  for (const Form& form : kForms) {
    if (!IsBetween(bytes[0], form.firstLow, form.firstHigh)) {
      continue;
    }
    size_t length = 1;
    while (length < form.length && length < bytes.size() &&
           (length == 1 ? IsBetween(bytes[length], form.secondLow, form.secondHigh)
                        : IsBetween(bytes[length], 0x80, 0xBF))) {
      ++length;
    }
    return {length, length == form.length};
  }
  return {1, false};
}

// Nearly every text is an id or a path, so this goes a word at a time; the last may overlap.
bool IsAscii(std::string_view bytes) {
  constexpr size_t kWord = sizeof(uint64_t);
  if (bytes.size() < kWord) {
    return std::ranges::all_of(bytes, [](char byte) { return IsBetween(byte, 0x00, 0x7F); });
  }
  uint64_t seen = 0;
  for (size_t i = 0; i < bytes.size(); i += kWord) {
    uint64_t word = 0;
    std::memcpy(&word, bytes.data() + std::min(i, bytes.size() - kWord), kWord);
    seen |= word;
  }
  return (seen & 0x8080'8080'8080'8080) == 0;
}

void AppendRepaired(std::string& text, std::string_view bytes) {
  while (!bytes.empty()) {
    const Sequence next = FirstSequence(bytes);
    text += next.isValid ? bytes.substr(0, next.length) : kReplacement;
    bytes.remove_prefix(next.length);
  }
}

}  // namespace

void AssignRepairedUtf8(std::string& text, std::string_view bytes) {
  text.clear();
  if (IsAscii(bytes)) [[likely]] {
    text += bytes;
  } else {
    AppendRepaired(text, bytes);
  }
}

}  // namespace Proto
