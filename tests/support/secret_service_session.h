// A session bus with a Secret Service of the test process's own, so that no test reaches the
// desktop's keyring.
#pragma once

namespace Testing {

// Starts them on first use; they end with the process. False on a machine without dbus-daemon
// and gnome-keyring-daemon, or where they do not come up.
bool StartSecretService();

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

// Unless StartSecretService has run, the process sees no session bus.
void HideForeignSessionBus();

}  // namespace Testing
