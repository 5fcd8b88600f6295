// Where sounds go: to the sound card once it has been opened, and until then nowhere.
#pragma once

#include <string>
#include <vector>

namespace Engine::Audio {

// False when there is no sound device; the game then runs silent.
bool OpenDevice();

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
