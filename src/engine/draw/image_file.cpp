/*
 * Finds a picture's size from its header bytes without decoding it. Measure picks the format by
 * the opening bytes, and both paths read through NumberAt and end in Checked, which refuses a zero
 * or overlong side.
 */
#include "engine/draw/image_file.h"

#include <algorithm>

namespace Engine::ImageFile {
namespace {

using namespace std::string_view_literals;

constexpr uint32_t kLongestSide = 4096;
// The sv suffix matters: the text holds zero bytes, where a plain C string would end.
constexpr std::string_view kPngStart = "\x89PNG\r\n\x1A\n\0\0\0\rIHDR"sv;
constexpr std::string_view kJpegStart = "\xFF\xD8";

// Big-endian; 0 past the end.
uint32_t NumberAt(std::string_view bytes, size_t offset, size_t length) {
  if (offset + length > bytes.size()) {
    return 0;
  }
  uint32_t number = 0;
  for (const char byte : bytes.substr(offset, length)) {
    number = number << 8 | static_cast<uint8_t>(byte);
  }
  return number;
}

std::optional<Dimensions> Checked(uint32_t width, uint32_t height) {
  if (std::min(width, height) == 0 || std::max(width, height) > kLongestSide) {
    return std::nullopt;
  }
  return Dimensions{static_cast<int>(width), static_cast<int>(height)};
}

// A JPEG is a row of segments: 0xFF, a marker, a length and the content.
std::optional<Dimensions> MeasureJpeg(std::string_view bytes) {
  constexpr uint32_t kFiller = 0xFF;
  constexpr uint32_t kBaselineFrame = 0xC0;
  constexpr uint32_t kProgressiveFrame = 0xC2;
  size_t segment = kJpegStart.size();
  // Past the end NumberAt gives 0, so truncated input ends the loop.
  while (NumberAt(bytes, segment, 1) == kFiller) {
    const uint32_t marker = NumberAt(bytes, segment + 1, 1);
    if (marker >= kBaselineFrame && marker <= kProgressiveFrame) {
      // Two bytes of length and one of precision follow the marker, then the height, before the
      // width.
      return Checked(NumberAt(bytes, segment + 7, 2), NumberAt(bytes, segment + 5, 2));
    }
    // A repeated 0xFF is stepped over singly. Otherwise the length counts its own two bytes but
    // not the marker's, so a length of 16 moves on by 18.
    segment += marker == kFiller ? 1 : 2 + NumberAt(bytes, segment + 2, 2);
  }
  return std::nullopt;
}

}  // namespace

std::optional<Dimensions> Measure(std::string_view bytes) {
  if (bytes.starts_with(kPngStart)) {
    return Checked(NumberAt(bytes, kPngStart.size(), 4), NumberAt(bytes, kPngStart.size() + 4, 4));
  }
  return bytes.starts_with(kJpegStart) ? MeasureJpeg(bytes) : std::nullopt;
}

}  // namespace Engine::ImageFile
