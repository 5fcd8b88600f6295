// A session bus with a Secret Service of the test process's own, so that no test reaches the
// desktop's keyring.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Testing {

enum class DefaultKeyring {
  // Never locked.
  Open,
  // Unlocked at the start with a password; once locked, only a prompt that nobody here can answer
  // opens it again.
  WithPassword,
};

// Starts them on first use, with the kind of keyring that the first call asks for; they end with
// the process, however it ends, so call it from the test's own thread, which lasts as long. False
// on a machine without dbus-daemon and gnome-keyring-daemon, where they do not come up, and where
// they run with the other kind.
bool StartSecretService(DefaultKeyring keyring = DefaultKeyring::Open);

// Locks the default keyring, as a desktop does when the screen locks. False where it did not lock.
bool LockDefaultKeyring();

// While it lives, the Secret Service's process is stopped: it keeps its name on the bus and
// answers nothing, as a hung one does.
class SilencedSecretService {
 public:
  SilencedSecretService();
  SilencedSecretService(const SilencedSecretService&) = delete;
  SilencedSecretService& operator=(const SilencedSecretService&) = delete;
  ~SilencedSecretService();

  // False where StartSecretService has not run or its process cannot be found.
  bool IsSilent() const { return process > 0; }

 private:
  int process = -1;
};

// How a version before this one kept a folder's key in the Secret Service.
enum class OlderItem {
  // Under the folder's path alone, before the keys' fingerprints.
  ByPathAlone,
  // Under the folder's path and the key's fingerprint, before the folders' identities.
  WithFingerprint,
  // Under the folder's path, the key's fingerprint and `identity` (the folder's device and inode),
  // as the version before this one did: one item for each identity that the folder had.
  WithIdentity,
};

// Keeps `secret` for `folder` in the Secret Service as that version did. False where that failed.
bool KeepAsAnOlderVersionDid(const std::filesystem::path& folder, const std::string& secret,
                             OlderItem item, const std::string& identity = "");

// An item of the game's in the Secret Service, as a keyring manager shows it.
struct KeptItem {
  std::string label;
  std::string secret;
};
// The items kept for `folder` at its path, or under `fingerprint`.
std::vector<KeptItem> ItemsKeptFor(const std::filesystem::path& folder);
std::vector<KeptItem> ItemsOfFingerprint(const std::string& fingerprint);
// Only the secrets.
std::vector<std::string> SecretsKeptFor(const std::filesystem::path& folder);

// Forgets every item of the game's, as a desktop whose keyring is lost does.
bool ForgetEveryKey();

// Unless StartSecretService has run, the process sees no session bus.
void HideForeignSessionBus();

}  // namespace Testing
