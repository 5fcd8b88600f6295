// Where sounds go: to the sound card once it has been opened, and until then nowhere.
#pragma once

#include <chrono>

#include <string>
#include <vector>

#include "engine/kit/callback.h"

namespace Engine::Audio {

// False when there is no sound device; the game then runs silent. The device is searched for once
// a run: later calls give the same answer, and wait for a search that OpenDeviceAside began.
bool OpenDevice();
// Searches for the device on another thread, as the search can take a tenth of a second, and the
// game starts meanwhile; sounds go nowhere until it is open. The frame after the search, the log
// says why there is no device, and `whenSilent` is called, if there is none.
void OpenDeviceAside(Action whenSilent);
// Waits `patience` at most for the search that OpenDeviceAside began, and takes what it found.
// False where it has not ended by then: it is stuck in the system's sound, which must not be taken
// down under it.
bool EndSearch(std::chrono::milliseconds patience);

struct PlayedSound {
  std::string name;
  // When it began; 0 for a muted source.
  float volume = 1;
  bool loop = false;
  double startedAt = 0;
};

// The latest sounds that began while no device was open, oldest first.
std::vector<PlayedSound> PlayedSilently();

}  // namespace Engine::Audio
