/*
 * Copies bytes into text unchanged, or spells them out as hexadecimal digits.
 */
#include "core/helpers/byte_helper.h"

#include "core/text/format.h"

namespace ZoModel::ByteHelper {

std::string Utf8ToStr(std::span<const uint8_t> bytes) {
  return {bytes.begin(), bytes.end()};
}

std::string ToStr(std::span<const uint8_t> bytes) {
  return Utf8ToStr(bytes);
}

std::string ToHex(std::span<const uint8_t> bytes, std::string_view format) {
  // Checked before the loop, so a wrong format throws even for no bytes.
  if (format != "X2" && format != "x2") {
    throw FormatError(Format("\"{0}\" is no format for a byte", format));
  }
  const std::string_view digits = format == "X2" ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string text;
  for (const uint8_t byte : bytes) {
    // The high half comes first: 0x2F gives 2 and then 15, so "2F".
    text += {digits[byte >> 4], digits[byte & 0xF]};
  }
  return text;
}

std::string ToHex(uint8_t byte) {
  return ToHex(std::span(&byte, 1));
}

}  // namespace ZoModel::ByteHelper
