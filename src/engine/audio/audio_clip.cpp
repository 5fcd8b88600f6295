#include "engine/audio/audio_clip.h"

#include <SDL_audio.h>

#include <optional>
#include <string_view>

namespace Engine {
namespace {

// 0 when the file ends too soon.
uint64_t LittleEndianAt(std::string_view bytes, size_t offset, size_t size) {
  uint64_t number = 0;
  for (size_t i = 0; i < size && offset + size <= bytes.size(); ++i) {
    number |= uint64_t{static_cast<uint8_t>(bytes[offset + i])} << (8 * i);
  }
  return number;
}

// Read from the headers, as SDL_mixer decodes nothing without a device: the first page has the
// sample rate, and the last the number of samples.
std::optional<double> VorbisSeconds(std::string_view bytes) {
  constexpr std::string_view kPageStart{"OggS\0", 5};
  constexpr size_t kRateOffset = 40;
  constexpr size_t kSampleCountOffset = 6;
  const uint64_t rate = LittleEndianAt(bytes, kRateOffset, 4);
  if (!bytes.starts_with(kPageStart) || rate == 0) {
    return std::nullopt;
  }
  const uint64_t samples = LittleEndianAt(bytes, bytes.rfind(kPageStart) + kSampleCountOffset, 8);
  return static_cast<double>(samples) / static_cast<double>(rate);
}

std::optional<double> WavSeconds(std::string_view bytes) {
  SDL_AudioSpec format{};
  Uint8* samples = nullptr;
  Uint32 size = 0;
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!SDL_LoadWAV_RW(stream, /*freesrc=*/1, &format, &samples, &size)) {
    return std::nullopt;
  }
  SDL_FreeWAV(samples);
  return size / (SDL_AUDIO_BITSIZE(format.format) / 8.0 * format.channels * format.freq);
}

}  // namespace

Ref<AudioClip> AudioClip::Decode(std::string name, std::string bytes) {
  const auto seconds = bytes.starts_with("RIFF") ? WavSeconds(bytes) : VorbisSeconds(bytes);
  return seconds ? MakeRef<AudioClip>(std::move(name), std::move(bytes), *seconds) : nullptr;
}

}  // namespace Engine
