// How a test starts a program whose end it signals: with SIGTERM, SIGINT and SIGHUP unblocked and
// at their defaults, whatever the test's own runner left them as (nohup, a job in a shell's
// background), but for one that the test has the program start ignoring.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace Testing {

class EndSignalsAtDefault {
 public:
  // `ignored` (0 for none) keeps what the test has set for it.
  explicit EndSignalsAtDefault(int ignored = 0) {
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
      if (signal != ignored) {
        sigaddset(&defaults, signal);
      }
    }
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }
  EndSignalsAtDefault(const EndSignalsAtDefault&) = delete;
  EndSignalsAtDefault& operator=(const EndSignalsAtDefault&) = delete;
  ~EndSignalsAtDefault() { posix_spawnattr_destroy(&attributes); }

  const posix_spawnattr_t* Get() const { return &attributes; }

 private:
  posix_spawnattr_t attributes;
};

// Its exit status once it has ended, or 1000 and the signal that ended it. One that is still there
// after `patience` is killed, so that a test that fails does not hang.
inline int AwaitTheEnd(pid_t process, std::chrono::steady_clock::duration patience) {
  const auto giveUp = std::chrono::steady_clock::now() + patience;
  int status = 0;
  while (true) {
    const pid_t ended = waitpid(process, &status, WNOHANG);
    if (ended == process || (ended < 0 && errno != EINTR)) {
      break;
    }
    if (std::chrono::steady_clock::now() > giveUp) {
      kill(process, SIGKILL);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  constexpr int kKilled = 1000;
  return WIFEXITED(status) ? WEXITSTATUS(status) : kKilled + WTERMSIG(status);
}

}  // namespace Testing
