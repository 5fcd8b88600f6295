#include "engine/utf8.h"

#include <array>
#include <bit>

namespace Engine::Utf8 {
namespace {

// The least code point that needs a sequence of this many bytes.
constexpr std::array<char32_t, 5> kLeastOfLength{0, 0, 0x80, 0x800, 0x10000};

constexpr bool IsCharacter(char32_t code) {
  return code < 0xD800 || (code > 0xDFFF && code <= 0x10FFFF);
}

}  // namespace

char32_t TakeFirst(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text.front());
  const auto length = static_cast<size_t>(std::countl_one(lead));
  text.remove_prefix(1);
  if (length == 0) {
    return lead;
  }
  if (length == 1 || length >= kLeastOfLength.size() || text.size() < length - 1) {
    return kReplacement;
  }
  char32_t code = lead & (0x7FU >> length);
  for (const char byte : text.substr(0, length - 1)) {
    if ((byte & 0xC0) != 0x80) {
      return kReplacement;
    }
    code = code << 6 | (byte & 0x3F);
  }
  if (code < kLeastOfLength[length] || !IsCharacter(code)) {
    return kReplacement;
  }
  text.remove_prefix(length - 1);
  return code;
}

std::u32string Decode(std::string_view text) {
  std::u32string codes;
  while (!text.empty()) {
    codes.push_back(TakeFirst(text));
  }
  return codes;
}

size_t Count(std::string_view text) {
  size_t count = 0;
  for (; !text.empty(); ++count) {
    TakeFirst(text);
  }
  return count;
}

std::string_view Prefix(std::string_view text, size_t count) {
  std::string_view rest = text;
  for (; count > 0 && !rest.empty(); --count) {
    TakeFirst(rest);
  }
  return text.substr(0, text.size() - rest.size());
}

void DropLast(std::string& text) {
  if (!text.empty()) {
    text.resize(Prefix(text, Count(text) - 1).size());
  }
}

}  // namespace Engine::Utf8
