// The back end without a sound card: sounds take their time on the engine's clock and are noted.
#pragma once

#include <deque>
#include <map>
#include <optional>

#include "engine/audio/audio.h"
#include "engine/audio/audio_device.h"

namespace Engine {

class SilentDevice final : public AudioDevice {
 public:
  void Play(Voice voice, const Ref<AudioClip>& clip, float volume, bool loop) override;
  void SetVolume(Voice, float) override {}
  void SetPaused(Voice voice, bool paused) override;
  void Stop(Voice voice) override { sounds.erase(voice); }
  bool IsUnfinished(Voice voice) const override;

  const std::deque<Audio::PlayedSound>& History() const { return history; }

 private:
  struct Sound {
    bool HasEnded() const;

    double endsAt = 0;
    std::optional<double> pausedAt;
  };

  std::map<Voice, Sound> sounds;
  std::deque<Audio::PlayedSound> history;
};

}  // namespace Engine
