// Numbers into bytes, and bytes into text.
#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

#include "core/namespaces.h"

namespace ZoModel::ByteHelper {

// The least significant byte first. Throws std::out_of_range at the first byte that does not fit.
template <std::integral Number>
void WriteTo(std::span<uint8_t> bytes, size_t offset, Number number) {
  for (size_t i = 0; i < sizeof(Number); ++i, ++offset) {
    if (offset >= bytes.size()) {
      throw std::out_of_range("the number does not fit into the bytes");
    }
    bytes[offset] = static_cast<uint8_t>(number >> (8 * i));
  }
}

// Every text of the game is UTF-8, so both take the bytes as they are.
std::string Utf8ToStr(std::span<const uint8_t> bytes);
std::string ToStr(std::span<const uint8_t> bytes);

// Two digits a byte: upper case for "X2", lower case for "x2". Another format throws FormatError.
std::string ToHex(std::span<const uint8_t> bytes, std::string_view format = "X2");
std::string ToHex(uint8_t byte);

}  // namespace ZoModel::ByteHelper
