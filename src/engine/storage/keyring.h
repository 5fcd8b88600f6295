// The desktop's keeper of secrets (the Secret Service on the session bus), for the saved login's
// keys: one item a key, found by its fingerprint and never forgotten, so that a store moved, copied
// or restored from a backup still finds its key. A call may block as long as D-Bus lets it (25 s),
// so none is made on the game's thread; each ends early, as failed, once its `stop` is requested.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace Engine::Keyring {

// What the Secret Service said about the items asked for.
struct Lookup {
  // False without a session bus, where the Secret Service refused, failed or was stopped, and
  // where none opened the store while one could not be read (a keyring that stays locked).
  bool isAnswered = false;
  // The first secret that opened the store; those after it are not loaded.
  std::optional<std::string> secret;
  // Whether any item was found: one whose secret does not open the store means a damaged store.
  bool hasItems = false;
};

// Whether a secret opens the store that it is asked for.
using Opens = std::function<bool(const std::string& secret)>;

// Whether a Secret Service answers. Without a session bus nothing is asked.
bool IsAvailable(const std::stop_token& stop = {});

// The items of that fingerprint, wherever and by whichever version they were kept, loaded one at
// a time until one opens the store: a keyring that holds hundreds of one key costs one load.
Lookup FindNamed(std::string_view fingerprint, const Opens& opens,
                 const std::stop_token& stop = {});

// The same for a store of an older version, which names no key: the items kept for the folder at
// that path.
Lookup FindForFolder(const std::filesystem::path& folder, const Opens& opens,
                     const std::stop_token& stop = {});

// The name of a secret in the keyring, which gives nothing of it away: 32 hexadecimal digits.
std::string Fingerprint(std::string_view secret);

// Keeps `secret` (text) under its fingerprint, unless an item of it is there (locked or not), with
// a label that a player can tell in a keyring manager: the game's saved login, for which folder
// and since when. False when that failed.
bool Keep(const std::filesystem::path& folder, std::string_view secret,
          const std::stop_token& stop = {});

// How many secrets this process has loaded from the Secret Service: for tests that count calls.
size_t SecretsLoaded();

}  // namespace Engine::Keyring
