// What a sound back end does. Only the audio service includes this.
#pragma once

#include "engine/audio/audio_source.h"

namespace Engine {

// A voice that has ended, or that the device has never heard of, is ignored.
class AudioDevice {
 public:
  // The opened device, or else the silent one.
  static AudioDevice& Current();

  virtual ~AudioDevice() = default;

  virtual void Play(Voice voice, const Ref<AudioClip>& clip, float volume, bool loop) = 0;
  virtual void SetVolume(Voice voice, float volume) = 0;
  virtual void SetPaused(Voice voice, bool paused) = 0;
  virtual void Stop(Voice voice) = 0;
  // True for a paused voice too.
  virtual bool IsUnfinished(Voice voice) const = 0;
};

}  // namespace Engine
