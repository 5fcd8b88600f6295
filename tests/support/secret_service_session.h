// A session bus with a Secret Service of the test process's own, so that no test reaches the
// desktop's keyring.
#pragma once

namespace Testing {

// Starts them on first use; they end with the process. False on a machine without dbus-daemon
// and gnome-keyring-daemon, or where they do not come up.
bool StartSecretService();

// Unless StartSecretService has run, the process sees no session bus.
void HideForeignSessionBus();

}  // namespace Testing
