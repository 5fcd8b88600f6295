// The desktop's keeper of secrets (the Secret Service on the session bus), for a secret that
// belongs to one folder of this program.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Keyring {

// Whether a Secret Service answers. Without a session bus nothing is asked.
bool IsAvailable();

// The secret kept for `folder`, if there is one. Empty too when no Secret Service answers.
std::optional<std::string> Find(const std::filesystem::path& folder);

// Keeps `secret` (text) for `folder`, in place of an older one. False when that failed.
bool Keep(const std::filesystem::path& folder, std::string_view secret);

// Never throws.
void Forget(const std::filesystem::path& folder);

}  // namespace Engine::Keyring
