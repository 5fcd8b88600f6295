#include "core/helpers/process_helper.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <system_error>
#include <thread>

namespace ZoModel::ProcessHelper {
namespace {

// A file and not a pipe, so that the program never blocks on output that nobody reads yet.
class CapturedOutput {
 public:
  CapturedOutput() {
    if (!file) {
      throw std::system_error(errno, std::generic_category());
    }
  }

  int Descriptor() const { return fileno(file.get()); }

  std::string Text() const {
    std::string text;
    std::rewind(file.get());
    for (int next = std::fgetc(file.get()); next != EOF; next = std::fgetc(file.get())) {
      text += static_cast<char>(next);
    }
    return text;
  }

 private:
  std::unique_ptr<FILE, decltype(&std::fclose)> file{std::tmpfile(), &std::fclose};
};

pid_t Start(std::vector<std::string> command, const std::filesystem::path& folder,
            const CapturedOutput& output, const CapturedOutput& errors) {
  std::vector<char*> argv;
  for (std::string& word : command) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_adddup2(&actions, output.Descriptor(), STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errors.Descriptor(), STDERR_FILENO);
  // The game blocks the signals that end it, for the thread that takes them; the program does not
  // inherit that.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  pid_t process = 0;
  const int error =
      posix_spawnp(&process, argv.front(), &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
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

}  // namespace

void Run(const std::string& exe, const std::vector<std::string>& arguments,
         const std::filesystem::path& workingDirectory, bool waitExit) {
  std::vector<std::string> command = arguments;
  command.insert(command.begin(), exe);
  try {
    const CapturedOutput output;
    const CapturedOutput errors;
    const pid_t process = Start(command, workingDirectory, output, errors);
    if (!waitExit) {
      // Unless somebody waits for it, it stays in the process table.
      std::thread(EndsWell, process).detach();
    } else if (!EndsWell(process)) {
      throw std::runtime_error(output.Text() + " " + errors.Text());
    }
  } catch (const std::exception&) {
    std::string text =
        "dir: " + std::filesystem::absolute(workingDirectory).string() + ", command:";
    for (const std::string& word : command) {
      text += " " + word;
    }
    std::throw_with_nested(std::runtime_error(text));
  }
}

}  // namespace ZoModel::ProcessHelper
