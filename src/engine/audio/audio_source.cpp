/*
 * Plays a source's main clip and its one-shots as numbered voices on the current device. The main
 * clip has one voice at a time, while one-shots gather in a list. A delayed start is a time in
 * `startsAt` plus an entry in a shared waiting list, which a hook checks in the audio phase of the
 * frame.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_device.h"
#include "engine/clock.h"
#include "engine/frame.h"
#include "engine/kit/global.h"
#include "engine/scene/node.h"

namespace Engine {
namespace {

struct Voices {
  Voice last = 0;
};

AudioDevice& Device() {
  return AudioDevice::Current();
}

Voice BeginVoice(const Ref<AudioClip>& clip, float volume, bool loop) {
  // Incremented before use, so the first voice is 1 and 0 stays free for none.
  const Voice voice = ++Global<Voices>().last;
  Device().Play(voice, clip, volume, loop);
  return voice;
}

// A hidden source stays silent, as no hook would stop it when it goes.
bool CanSound(const AudioSource& source) {
  return source.IsEnabled() && source.IsAlive() && source.GetNode().IsActive();
}

}  // namespace

// The sources that wait for their start.
struct AudioSource::Delays {
  Delays() {
    EveryFrame(FramePhase::Audio, [this] { StartThoseDue(); });
  }

  void StartThoseDue() {
    for (const Ref<AudioSource>& source : waiting) {
      // A paused source keeps its place, and starts at the next check after Resume if its time has
      // passed.
      if (source->startsAt && !source->paused &&
          Clock::HasReached(Clock::Time(), *source->startsAt)) {
        source->Play();
      }
    }
    // Play and Stop clear `startsAt`, so this also drops cancelled starts and double entries. It
    // waits until after the loop, as erasing would upset the iteration.
    std::erase_if(waiting, [](const Ref<AudioSource>& source) { return !source->startsAt; });
  }

  std::vector<Ref<AudioSource>> waiting;
};

// Voices, pause and pending start are not copied: the new source begins silent and cannot stop the
// original's sounds.
AudioSource::AudioSource(const AudioSource& original)
    : Behaviour(original),
      clip(original.clip),
      loop(original.loop),
      volume(original.volume),
      muted(original.muted) {}

void AudioSource::SetVolume(float value) {
  volume = std::clamp(value, 0.0f, 1.0f);
  ApplyVolume();
}

void AudioSource::SetMuted(bool value) {
  muted = value;
  ApplyVolume();
}

void AudioSource::ApplyVolume() const {
  Device().SetVolume(voice, HeardVolume());
  for (const Voice oneShot : oneShots) {
    Device().SetVolume(oneShot, HeardVolume());
  }
}

void AudioSource::Play() {
  StopClip();
  if (clip && CanSound(*this)) {
    voice = BeginVoice(clip, HeardVolume(), loop);
  }
}

void AudioSource::PlayDelayed(double seconds) {
  if (seconds <= 0) {
    Play();
    return;
  }
  // Must come before `startsAt` is set, because StopClip clears it.
  StopClip();
  startsAt = Clock::Time() + seconds;
  Global<Delays>().waiting.push_back(RefTo(this));
}

void AudioSource::PlayOneShot(const Ref<AudioClip>& sound) {
  // Ended voices are dropped here, which keeps the list from growing with each sound.
  std::erase_if(oneShots, [](Voice oneShot) { return !Device().IsUnfinished(oneShot); });
  if (sound && CanSound(*this)) {
    oneShots.push_back(BeginVoice(sound, HeardVolume(), false));
  }
}

// Holds back a delayed start as well, but one-shots play on.
void AudioSource::Pause() {
  paused = true;
  Device().SetPaused(voice, true);
}

void AudioSource::Resume() {
  paused = false;
  Device().SetPaused(voice, false);
}

void AudioSource::Stop() {
  StopClip();
  for (const Voice oneShot : std::exchange(oneShots, {})) {
    Device().Stop(oneShot);
  }
}

// Leaves one-shots alone. Clearing `paused` lets a later Play or PlayDelayed start unpaused.
void AudioSource::StopClip() {
  Device().Stop(std::exchange(voice, 0));
  startsAt.reset();
  paused = false;
}

bool AudioSource::IsPlaying() const {
  return !paused && (startsAt || Device().IsUnfinished(voice));
}

}  // namespace Engine
