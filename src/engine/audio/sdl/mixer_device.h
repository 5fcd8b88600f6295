// The back end that plays through SDL_mixer.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_device.h"

namespace Engine {

// Null when there is no sound device; `whySilent` then says why. It logs nothing, so it may run on
// any thread, one at a time.
std::unique_ptr<AudioDevice> OpenMixerDevice(std::string& whySilent);
// Frees what SDL keeps for a thread that it did not start, at the end of one that opened a device.
void EndMixerThread();

}  // namespace Engine
