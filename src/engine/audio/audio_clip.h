// A sound, which any number of sources can play.
#pragma once

#include <string>

#include "engine/kit/ref.h"

namespace Engine {

class AudioClip : public Shared {
 public:
  // From the bytes of a WAV or Ogg Vorbis file; empty when they are neither. The device decodes
  // the samples when it first plays them, and keeps them for as long as the clip lives.
  static Ref<AudioClip> Decode(std::string name, std::string bytes);

  AudioClip(std::string name, std::string bytes, double seconds)
      : name(std::move(name)), bytes(std::move(bytes)), seconds(seconds) {}

  const std::string name;
  const std::string bytes;
  const double seconds;
};

}  // namespace Engine
