// Plays a clip. Hiding or destroying the node stops it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/scene/behaviour.h"

namespace Engine {

// A sound that is being played; 0 is none.
using Voice = uint64_t;

class AudioSource : public Behaviour {
 public:
  explicit AudioSource(Ref<AudioClip> clip = nullptr) : clip(std::move(clip)) {}
  AudioSource(const AudioSource& original);

  // These two take effect at the next Play.
  Ref<AudioClip> clip;
  bool loop = false;

  // From 0 to 1.
  float Volume() const { return volume; }
  void SetVolume(float value);
  bool IsMuted() const { return muted; }
  void SetMuted(bool value);

  // From the beginning, also when it is playing already.
  void Play();
  void PlayDelayed(double seconds);
  // Beside whatever else the source is playing.
  void PlayOneShot(const Ref<AudioClip>& sound);

  void Pause();
  void Resume();
  void Stop();

  // Of `clip`: true while its start is being delayed, and false while it is paused.
  bool IsPlaying() const;

 private:
  struct Delays;

  void OnDisable() override { Stop(); }

  void StopClip();
  void ApplyVolume() const;
  float HeardVolume() const { return muted ? 0 : volume; }

  float volume = 1;
  bool muted = false;
  bool paused = false;
  std::optional<double> startsAt;
  Voice voice = 0;
  std::vector<Voice> oneShots;
};

}  // namespace Engine
