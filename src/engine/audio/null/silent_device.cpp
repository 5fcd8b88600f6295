/*
 * Keeps an end time per voice and no timer: playing sets it, pausing shifts it, and queries
 * compare it with the clock.
 */
#include "engine/audio/null/silent_device.h"

#include <limits>

#include "engine/clock.h"

namespace Engine {
namespace {

constexpr size_t kHistoryLength = 1024;
// Stays infinite when a pause's length is added, so a looping sound ends only by being stopped or
// replaced.
constexpr double kNever = std::numeric_limits<double>::infinity();

}  // namespace

bool SilentDevice::Sound::HasEnded() const {
  return Clock::HasReached(pausedAt.value_or(Clock::Time()), endsAt);
}

void SilentDevice::Play(Voice voice, const Ref<AudioClip>& clip, float volume, bool loop) {
  // Ended sounds are dropped only here, so the map may hold some until the next play.
  std::erase_if(sounds, [](const auto& entry) { return entry.second.HasEnded(); });
  sounds[voice] = {.endsAt = loop ? kNever : Clock::Time() + clip->seconds};

  history.push_back({clip->name, volume, loop, Clock::Time()});
  if (history.size() > kHistoryLength) {
    history.pop_front();
  }
}

void SilentDevice::SetPaused(Voice voice, bool paused) {
  const auto found = sounds.find(voice);
  if (found == sounds.end()) {
    return;
  }
  Sound& sound = found->second;
  const double now = Clock::Time();
  // Ending at 10, paused at 4 and resumed at 9, a sound now ends at 15; a repeated pause or resume
  // loses no time.
  sound.endsAt += now - sound.pausedAt.value_or(now);
  sound.pausedAt = paused ? std::optional(now) : std::nullopt;
}

bool SilentDevice::IsUnfinished(Voice voice) const {
  const auto found = sounds.find(voice);
  return found != sounds.end() && !found->second.HasEnded();
}

}  // namespace Engine
