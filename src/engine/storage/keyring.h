// The desktop's keeper of secrets (the Secret Service on the session bus), for a secret that
// belongs to one folder of this program. Every call may block for as long as D-Bus lets it (25 s
// where the Secret Service has the name and does not answer), so none is made on the game's
// thread; each ends early, as failed, once its `stop` is requested.
#pragma once

#include <filesystem>
#include <set>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Keyring {

// What the Secret Service said about a folder's secrets.
struct Lookup {
  // False without a session bus, where the Secret Service refused, failed or was stopped, and
  // where a keyring that holds one of them stays locked.
  bool isAnswered = false;
  // Those that it gave, in no order: a folder keeps the secret of each store that it has had.
  std::vector<std::string> secrets;
  // None of the items that gave them was kept for the folder asked for, at its path and by its
  // identity (the folder's device and inode): they were kept for the folder that it was renamed
  // or copied from, or by a version before the identity.
  bool isKeptElsewhere = false;
};

// Whether a Secret Service answers. Without a session bus nothing is asked.
bool IsAvailable(const std::stop_token& stop = {});

// Every secret that `folder` keeps, for a store that does not name its key (an older version's).
Lookup Find(const std::filesystem::path& folder, const std::stop_token& stop = {});

// The secret of that fingerprint, whatever folder keeps it (a folder renamed or copied keeps the
// item of its old place), and whether `folder` keeps it too.
Lookup FindNamed(std::string_view fingerprint, const std::filesystem::path& folder,
                 const std::stop_token& stop = {});

// The name of a secret in the keyring, which gives nothing of it away: 32 hexadecimal digits.
std::string Fingerprint(std::string_view secret);

// Keeps `secret` (text) for `folder`, beside the others that it keeps for it, so that a store set
// aside can still be opened, under the folder's path and its identity. False when that failed, and
// where the folder cannot be looked at.
bool Keep(const std::filesystem::path& folder, std::string_view secret,
          const std::stop_token& stop = {});

// Forgets every secret kept for `folder` itself, under its path and its identity, but those whose
// fingerprint is in `sparing`. An item keeps the path of the folder it was kept for, wherever that
// has gone since, so one kept for a folder that was renamed away from this path, or for a folder
// that lay here before, is left; and so is one that a version before the identity kept, which
// cannot tell. Never throws.
void Forget(const std::filesystem::path& folder, const std::set<std::string>& sparing = {},
            const std::stop_token& stop = {});

}  // namespace Engine::Keyring
