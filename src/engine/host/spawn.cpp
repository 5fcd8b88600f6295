#include "engine/host/spawn.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <thread>

namespace Engine {
namespace {

// The file actions and the attributes of one start, given back however it goes.
class SpawnSetup {
 public:
  explicit SpawnSetup(const SpawnOptions& options) {
    posix_spawn_file_actions_init(&actions);
    if (!options.folder.empty()) {
      posix_spawn_file_actions_addchdir_np(&actions, options.folder.c_str());
    }
    if (options.output >= 0) {
      posix_spawn_file_actions_adddup2(&actions, options.output, STDOUT_FILENO);
    }
    if (options.errors >= 0) {
      posix_spawn_file_actions_adddup2(&actions, options.errors, STDERR_FILENO);
    }
    // The game's threads block the signals that end it, for the one that takes them; the
    // program does not inherit that. Those that the game was started to ignore stay ignored.
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
  ~SpawnSetup() {
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
  }

  const posix_spawn_file_actions_t* Actions() const { return &actions; }
  const posix_spawnattr_t* Attributes() const { return &attributes; }

 private:
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
};

}  // namespace

pid_t Spawn(std::vector<std::string> command, const SpawnOptions& options) {
  std::vector<char*> argv;
  for (std::string& word : command) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  const SpawnSetup setup(options);
  pid_t process = 0;
  const int error = posix_spawnp(&process, argv.front(), setup.Actions(), setup.Attributes(),
                                 argv.data(), environ);
  if (error != 0) {
    throw std::system_error(error, std::generic_category());
  }
  return process;
}

bool EndsWell(pid_t process) {
  int status = -1;
  while (waitpid(process, &status, 0) < 0 && errno == EINTR) {
  }
  return status == 0;
}

void ReapWhenEnded(pid_t process) {
  std::thread(EndsWell, process).detach();
}

void SpawnAndForget(std::vector<std::string> command) {
  ReapWhenEnded(Spawn(std::move(command)));
}

}  // namespace Engine
