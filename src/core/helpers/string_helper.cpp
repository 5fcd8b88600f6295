#include "core/helpers/string_helper.h"

#include <charconv>

namespace ZoModel::StringHelper {

std::vector<uint8_t> ToUtf8(std::string_view text) {
  return {text.begin(), text.end()};
}

std::vector<uint8_t> HexToBytes(std::string_view hexString) {
  if (hexString.size() % 2 != 0) {
    throw std::invalid_argument(
        Format("The binary key cannot have an odd number of digits: {0}", hexString));
  }
  std::vector<uint8_t> bytes(hexString.size() / 2);
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char* pair = hexString.data() + 2 * i;
    if (std::from_chars(pair, pair + 2, bytes[i], 16).ptr != pair + 2) {
      throw FormatError(Format("\"{0}\" is no hexadecimal byte", std::string_view(pair, 2)));
    }
  }
  return bytes;
}

}  // namespace ZoModel::StringHelper
