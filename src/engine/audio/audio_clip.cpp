#include "engine/audio/audio_clip.h"

#include <SDL_audio.h>

namespace Engine {

Ref<AudioClip> AudioClip::Decode(std::string name, std::string bytes) {
  SDL_AudioSpec format{};
  Uint8* samples = nullptr;
  Uint32 size = 0;
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!SDL_LoadWAV_RW(stream, /*freesrc=*/1, &format, &samples, &size)) {
    return nullptr;
  }
  SDL_FreeWAV(samples);
  const double bytesPerSecond =
      SDL_AUDIO_BITSIZE(format.format) / 8.0 * format.channels * format.freq;
  return MakeRef<AudioClip>(std::move(name), std::move(bytes), size / bytesPerSecond);
}

}  // namespace Engine
