// Texts out of values, and bytes out of texts.
#pragma once

#include <vector>

#include "core/text/dumper.h"

namespace ZoModel::StringHelper {

std::string Fmt(std::string_view pattern, const auto&... args) {
  return Format(pattern, args...);
}

std::string MessageToStr(const auto& message) {
  return Dumper::DumpAsString(message);
}

// Each element is followed by a comma.
std::string ListToString(const auto& list) {
  std::string text;
  for (const auto& element : list) {
    text += ToText(element) + ",";
  }
  return text;
}

// All three give UTF-8.
std::vector<uint8_t> ToUtf8(std::string_view text);
inline constexpr auto& ToBytes = ToUtf8;
inline constexpr auto& ToByteArray = ToUtf8;

// Throws std::invalid_argument for an odd number of digits, and FormatError for a stray character.
std::vector<uint8_t> HexToBytes(std::string_view hexString);

}  // namespace ZoModel::StringHelper
