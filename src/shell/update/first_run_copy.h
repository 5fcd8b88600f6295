// The first run's copy of the packaged files to the writable folder. Readers on worker threads
// read each file for its digest and put it on the device, in the list's order; the game's thread
// only takes what they have done, file by file, and reports it, so no frame waits for the disk.
#pragma once

#include <string>

#include "engine/kit/ref.h"
#include "shell/update/run.h"

namespace KwFramework::VersionContorller {

// A packaged file that is not as listed is fetched from the file server at `serverUrl`, if given.
Ref<Run> FirstRunCopy(std::string serverUrl);

}  // namespace KwFramework::VersionContorller
