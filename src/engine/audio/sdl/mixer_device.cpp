#include "engine/audio/sdl/mixer_device.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdarg>
#include <mutex>

#include "engine/console.h"

namespace Engine {
namespace {

constexpr int kSampleRate = 44'100;
constexpr int kStereo = 2;
constexpr int kBufferSamples = 1024;
constexpr int kChannelCount = 48;
// Converted samples of a clip longer than this (about three seconds) are dropped once no channel
// plays them: a track of music takes megabytes, and each plays for a while and then not again
// for long. Shorter ones stay, as effects are played again and again.
constexpr Uint32 kLongestKeptSamples = 512u << 10;

class MixerDevice final : public AudioDevice {
 public:
  MixerDevice() { Mix_AllocateChannels(kChannelCount); }

  ~MixerDevice() override {
    Mix_HaltChannel(-1);
    cache.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  // With every channel busy, one more sound would not be missed.
  void Play(Voice voice, const Ref<AudioClip>& clip, float volume, bool loop) override {
    const int channel = Mix_GroupAvailable(-1);
    Mix_Chunk* samples = SamplesOf(clip);
    if (channel >= 0 && samples) {
      channels.at(channel) = {voice, clip};
      SetVolume(voice, volume);
      Mix_PlayChannel(channel, samples, loop ? -1 : 0);
    }
  }

  void SetVolume(Voice voice, float volume) override {
    if (const auto channel = ChannelOf(voice)) {
      Mix_Volume(*channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
    }
  }

  void SetPaused(Voice voice, bool paused) override {
    if (const auto channel = ChannelOf(voice)) {
      paused ? Mix_Pause(*channel) : Mix_Resume(*channel);
    }
  }

  void Stop(Voice voice) override {
    if (const auto channel = ChannelOf(voice)) {
      Mix_HaltChannel(*channel);
      channels.at(*channel) = {};
    }
  }

  bool IsUnfinished(Voice voice) const override {
    const auto channel = ChannelOf(voice);
    return channel && Mix_Playing(*channel) != 0;
  }

 private:
  struct Channel {
    Voice voice = 0;
    // Keeps the samples in the cache while they play.
    Ref<AudioClip> clip;
  };

  struct Converted {
    WeakRef<AudioClip> clip;
    std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)> samples;
  };

  std::optional<int> ChannelOf(Voice voice) const {
    const auto found = std::ranges::find(channels, voice, &Channel::voice);
    if (voice == 0 || found == channels.end()) {
      return std::nullopt;
    }
    return static_cast<int>(found - channels.begin());
  }

  bool IsPlaying(const Ref<AudioClip>& clip) const {
    for (int channel = 0; channel < kChannelCount; ++channel) {
      if (channels.at(channel).clip == clip && Mix_Playing(channel) != 0) {
        return true;
      }
    }
    return false;
  }

  Mix_Chunk* SamplesOf(const Ref<AudioClip>& clip) {
    std::erase_if(cache, [&](const Converted& converted) {
      const Ref<AudioClip> known = converted.clip.Lock();
      const bool isLong = converted.samples && converted.samples->alen > kLongestKeptSamples;
      return !known || (isLong && !IsPlaying(known));
    });
    for (const Converted& converted : cache) {
      if (converted.clip.Lock() == clip) {
        return converted.samples.get();
      }
    }
    SDL_RWops* file = SDL_RWFromConstMem(clip->bytes.data(), static_cast<int>(clip->bytes.size()));
    Mix_Chunk* samples = Mix_LoadWAV_RW(file, /*freesrc=*/1);
    if (!samples) {
      Console::Error("cannot play " + clip->name + ": " + Mix_GetError());
    }
    cache.push_back({clip, {samples, &Mix_FreeChunk}});
    return samples;
  }

  std::array<Channel, kChannelCount> channels;
  std::vector<Converted> cache;
};

// ALSA writes each step of its search for a card to standard error, eight lines on a machine
// without one. While the device opens, what it says is kept instead, and the last of it goes into
// the one line that says there is no sound.
class QuietAlsa {
 public:
  QuietAlsa() {
    SetHeard("");
    snd_lib_error_set_handler(&QuietAlsa::Keep);
  }
  QuietAlsa(const QuietAlsa&) = delete;
  QuietAlsa& operator=(const QuietAlsa&) = delete;
  ~QuietAlsa() { snd_lib_error_set_handler(nullptr); }

  std::string WhySilent() const {
    std::string line = std::string("no sound device, so the game is silent: ") + SDL_GetError();
    const std::scoped_lock lock(heardLock);
    if (!heard.empty()) {
      line += " (" + heard + ")";
    }
    return line;
  }

 private:
  // Devices are opened one at a time, before any sound is made, but SDL's thread that watches for
  // cards coming and going may make ALSA speak meanwhile.
  static inline std::mutex heardLock;
  static inline std::string heard;

  static void SetHeard(std::string text) {
    const std::scoped_lock lock(heardLock);
    heard = std::move(text);
  }

  static void Keep(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                   const char* format, ...) {
    constexpr size_t kLongest = 256;
    std::array<char, kLongest> text{};
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text.data(), text.size(), format, arguments);
    va_end(arguments);
    SetHeard(text.data());
  }
};

}  // namespace

std::unique_ptr<AudioDevice> OpenMixerDevice(std::string& whySilent) {
  const QuietAlsa quiet;
  // As the window does: the program takes its signals itself.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    whySilent = quiet.WhySilent();
    return nullptr;
  }
  if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kStereo, kBufferSamples) != 0) {
    whySilent = quiet.WhySilent();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  return std::make_unique<MixerDevice>();
}

void EndMixerThread() {
  SDL_TLSCleanup();
}

}  // namespace Engine
