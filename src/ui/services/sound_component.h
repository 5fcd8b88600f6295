// Plays every sound, and one music at a time, under the player's two stored mute switches.
#pragma once

#include <map>
#include <string>

#include "core/components/component.h"
#include "engine/audio/audio_source.h"

namespace ZoModel {

enum class SoundType { Music, Sound };

// A clip with its settings. It has one source, so a sound asked for again starts over.
struct SoundData {
  Ref<AudioSource> audio;
  SoundType Sound = SoundType::Sound;
  float volume = 1;
  bool isLoop = false;
  bool isForceReplay = true;
  double delay = 0;
  bool IsPause = false;
};

class SoundComponent : public Component, public HasInstance<SoundComponent> {
 public:
  void Awake();

  // By asset path. The first request for a clip plays once it has loaded, a frame or more later.
  void PlayClip(std::string_view clipName, float volume);
  void PlayMusic(std::string_view clipName, double delay, float volume, bool isLoop,
                 bool forceReplay);

  // Each ignores a clip that has not been played. Stop also forgets it.
  void Stop(std::string_view clipName);
  void Pause(std::string_view clipName);
  void Resume(std::string_view clipName);
  void DisposeAll();

  bool IsContainClip(std::string_view clipName) const {
    return GetAudioSource(clipName) != nullptr;
  }
  Ref<SoundData> GetAudioSource(std::string_view clipName) const;

  bool IsMuted(SoundType type) const { return muted.at(type); }
  void SetMuted(SoundType type, bool value);

  // From 0 to 1; it scales every clip.
  float SoundVolume() const { return soundVolume; }
  void SetSoundVolume(float value);

 private:
  void OnDispose() override { root.DestroyNow(); }

  void Request(const std::string& path, SoundData settings);
  void OnLoaded(const std::string& path, Ref<AudioClip> clip);
  void Play(const SoundData& data) const;

  Node root;
  std::string currentMusicPath;
  float soundVolume = 0.8f;
  std::map<SoundType, bool> muted;
  std::map<std::string, Ref<SoundData>> clips;
  // The latest settings asked for, of each clip that is still loading.
  std::map<std::string, SoundData> loading;
};

// By their names under "Prefabs/Audio/", at the volumes that the game uses nearly everywhere.
void PlaySound(std::string_view name, float volume = 0.6f);
void PlayClick();
void PlayMusic(std::string_view name);

}  // namespace ZoModel

namespace ZoHotfix::SoundName {

inline constexpr std::string_view NormalBtn = "s_1";
inline constexpr std::string_view CompoundBtn = "s_2";
inline constexpr std::string_view CatchMoney = "s_3";
inline constexpr std::string_view CatchBomb = "s_4";
inline constexpr std::string_view Explod = "clip_explod";
inline constexpr std::string_view MainBgm = "clip_mybg";

}  // namespace ZoHotfix::SoundName
