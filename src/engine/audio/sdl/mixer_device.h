// The back end that plays through SDL_mixer.
#pragma once

#include <memory>

#include "engine/audio/audio_device.h"

namespace Engine {

// Null when there is no sound device.
std::unique_ptr<AudioDevice> OpenMixerDevice();

}  // namespace Engine
