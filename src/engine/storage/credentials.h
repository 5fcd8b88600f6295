// Secrets that outlive the process. They lie in the writable folder, sealed with AES-GCM under a
// random key that the desktop's Secret Service keeps, or, where none runs, a file beside them; only
// their owner can read either file. Game thread only.
#pragma once

#include <string>
#include <string_view>

namespace Engine::Credentials {

// Begins to read the writable folder's store, so that the first use need not wait for the Secret
// Service. Otherwise the first use begins it. The first use waits for the reading half a second at
// most in all, whatever the folder holds: a Secret Service that has not answered by then is not
// asked again in this run.
void StartReading();

// Empty when nothing is stored, when the store cannot be opened now, and when it has been damaged
// or has lost its key; a damaged store is set aside beside it, as credentials.bin.damaged.
std::string Get(std::string_view key);

// Whether a store lies in the writable folder whose key cannot be reached now (no session bus, or
// a Secret Service that refuses, stays locked or does not answer in time), even beside a key file
// that does not open it. Nothing of this run is then written over it:
// what is set holds in memory until the end of the run, and a later run that reaches the key
// opens the store as it was.
bool IsOutOfReach();

// Written in order on a worker thread, never waited for; a write that fails is logged, and the
// value holds for this run. Teardown waits half a second at most for the writes that are queued.
void Set(std::string_view key, std::string_view value);
void Delete(std::string_view key);

// 32 hexadecimal digits that nobody can guess, whatever the game's seed.
std::string NewSecret();

}  // namespace Engine::Credentials
