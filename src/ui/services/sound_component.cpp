/*
 * Plays clips through one audio source per asset path, each on its own node below a shared root. A
 * request either reuses the source in `clips` or starts an async load and parks its settings in
 * `loading`; the load's callback takes them out and starts playback. Both maps are keyed by the
 * canonical path. Awake has to run first, since it fills `muted` and creates the root.
 */
#include "ui/services/sound_component.h"

#include "core/log.h"
#include "engine/storage/preferences.h"
#include "shell/resources/kw_resources.h"

namespace ZoModel {

using namespace KwFramework;

namespace {

constexpr std::string_view kSoundFolder = "Prefabs/Audio/";
constexpr float kMusicVolume = 0.3f;

std::string_view MuteKey(SoundType type) {
  return type == SoundType::Music ? "MusicMute" : "SoundMute";
}

float Clamp01(float value) {
  return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

void SoundComponent::Awake() {
  BecomeInstance();
  // Both types need an entry, because IsMuted reads with at(), which throws on a missing key.
  for (const SoundType type : {SoundType::Music, SoundType::Sound}) {
    muted[type] = Preferences::GetInt(MuteKey(type)) == 1;
  }
  root = Node::Create("SoundDatas");
}

void SoundComponent::PlayClip(std::string_view clipName, float volume) {
  Request(CanonicalAssetPath(clipName), {.volume = Clamp01(volume)});
}

void SoundComponent::PlayMusic(std::string_view clipName, double delay, float volume, bool isLoop,
                               bool forceReplay) {
  // Stop also forgets the source, so asking for the music that is already playing loads it again
  // and starts it from the beginning.
  Stop(currentMusicPath);
  currentMusicPath = CanonicalAssetPath(clipName);
  Request(currentMusicPath, {.Sound = SoundType::Music,
                             .volume = Clamp01(volume),
                             .isLoop = isLoop,
                             .isForceReplay = forceReplay,
                             .delay = delay});
}

void SoundComponent::Request(const std::string& path, SoundData settings) {
  if (const Ref<SoundData> data = GetAudioSource(path)) {
    // The new settings carry no source, so the existing one is copied in before they overwrite the
    // whole record, IsPause included.
    settings.audio = data->audio;
    Play(*data = settings);
  } else if (loading.insert_or_assign(path, settings).second) {
    // Reached only for a path that was not loading yet: for an existing key insert_or_assign
    // returns false, and the request just replaces the waiting settings.
    KwResources::AsyncLoad<AudioClip>(path, {this, &SoundComponent::OnLoaded, path});
  }
}

void SoundComponent::OnLoaded(const std::string& path, Ref<AudioClip> clip) {
  // Absent when it was stopped meanwhile, as a music is by the next.
  const auto wanted = loading.extract(path);
  if (!wanted) {
    return;
  }
  // The entry has already left `loading`, so a later request for this path tries the load again.
  if (!clip) {
    Log::Error("没有此音效 ={0}", path);
    return;
  }
  const Ref<SoundData> data = clips[path] = MakeRef<SoundData>(wanted.mapped());
  data->audio = Node::Create(path, root).Add<AudioSource>(std::move(clip));
  Play(*data);
}

void SoundComponent::Play(const SoundData& data) const {
  data.audio->SetMuted(IsMuted(data.Sound));
  // The clip's own volume stays apart from the overall one, so that SetSoundVolume can rescale it:
  // 0.3 at the default 0.8 plays at 0.24.
  data.audio->SetVolume(data.volume * soundVolume);
  data.audio->loop = data.isLoop;
  // A forced replay overrides the delay: a delay of 2 counts only when `isForceReplay` is false.
  if (data.isForceReplay || data.delay <= 0) {
    data.audio->Play();
  } else {
    data.audio->PlayDelayed(data.delay);
  }
}

void SoundComponent::Stop(std::string_view clipName) {
  const std::string path = CanonicalAssetPath(clipName);
  loading.erase(path);
  if (const auto stopped = clips.extract(path)) {
    stopped.mapped()->audio->GetNode().DestroyNow();
  }
}

void SoundComponent::Pause(std::string_view clipName) {
  if (const Ref<SoundData> data = GetAudioSource(clipName)) {
    data->IsPause = true;
    data->audio->Pause();
  }
}

void SoundComponent::Resume(std::string_view clipName) {
  if (const Ref<SoundData> data = GetAudioSource(clipName)) {
    data->IsPause = false;
    data->audio->Resume();
  }
}

void SoundComponent::DisposeAll() {
  clips.clear();
  root.DestroyChildren();
}

Ref<SoundData> SoundComponent::GetAudioSource(std::string_view clipName) const {
  const auto found = clips.find(CanonicalAssetPath(clipName));
  return found == clips.end() ? nullptr : found->second;
}

void SoundComponent::SetMuted(SoundType type, bool value) {
  muted[type] = value;
  for (const auto& [path, data] : clips) {
    // Each source follows the switch of its own type, so muting the music leaves the sounds as
    // they were.
    data->audio->SetMuted(IsMuted(data->Sound));
  }
  Preferences::SetInt(MuteKey(type), value ? 1 : 0);
}

void SoundComponent::SetSoundVolume(float value) {
  soundVolume = Clamp01(value);
  for (const auto& [path, data] : clips) {
    data->audio->SetVolume(data->volume * soundVolume);
  }
}

void PlaySound(std::string_view name, float volume) {
  SoundComponent::Instance()->PlayClip(std::string(kSoundFolder).append(name), volume);
}

void PlayClick() {
  PlaySound("click");
}

void PlayMusic(std::string_view name) {
  SoundComponent::Instance()->PlayMusic(std::string(kSoundFolder).append(name), 0, kMusicVolume,
                                        true, false);
}

}  // namespace ZoModel
