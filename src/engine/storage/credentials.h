// Secrets that outlive the process. They lie in the writable folder, sealed with AES-GCM under a
// random key that the desktop's Secret Service keeps, or, where none runs, a file beside them; only
// their owner can read either file.
#pragma once

#include <string>
#include <string_view>

namespace Engine::Credentials {

// Empty when nothing is stored, and when the store has been damaged or has lost its key.
std::string Get(std::string_view key);

// A write that fails is logged, and the value holds for this run.
void Set(std::string_view key, std::string_view value);
void Delete(std::string_view key);

// 32 hexadecimal digits that nobody can guess, whatever the game's seed.
std::string NewSecret();

}  // namespace Engine::Credentials
