/*
 * Starts programs with posix_spawn, reads their output through a pipe, ends them, and reads their
 * cost from /proc and their progress from files that they write. Child and RunToEnd both start
 * theirs through Spawn; Child keeps its process until End, while RunToEnd waits for it at once. A
 * process is collected by waitpid once, and `isReaped` then keeps Child from using its pid again,
 * since the system may give it to another process. The timed waits all measure against Now, the
 * monotonic clock, so a change of the system's time does not disturb them.
 */
#include "children.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace Bench {
namespace {

constexpr double kSecondsToEnd = 5;
constexpr double kPollSeconds = 0.002;
constexpr double kBytesInMiB = 1024.0 * 1024.0;

// The null-ended array that exec's arguments and environment need. The pointers lead into `texts`,
// which must outlive them unchanged.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) {
    pointers.push_back(text.data());
  }
  pointers.push_back(nullptr);
  return pointers;
}

// This process's environment with `added` in place of entries of the same name.
std::vector<std::string> Environment(const std::vector<std::string>& added) {
  std::map<std::string, std::string> entries;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    entries[text.substr(0, text.find('='))] = text;
  }
  // Goes second, so that an added entry wins: A=1 from this process and A=2 in `added` leave only
  // A=2.
  for (const std::string& text : added) {
    entries[text.substr(0, text.find('='))] = text;
  }
  std::vector<std::string> result;
  for (const auto& [name, text] : entries) {
    result.push_back(text);
  }
  return result;
}

// The caller must reap the returned pid and, if it passed `output`, close the descriptor stored
// there.
pid_t Spawn(std::vector<std::string> arguments, const std::vector<std::string>& environment,
            int* output, const std::filesystem::path& errors = {}) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Their complaints, such as of a missing sound device, are not the benchmark's.
  const std::string errorFile = errors.empty() ? "/dev/null" : errors.string();
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(),
                                   O_WRONLY | O_CREAT | O_APPEND, 0644);
  int pipeEnds[2] = {-1, -1};
  if (output) {
    // O_CLOEXEC keeps both ends out of the programs started; the copy that dup2 makes as standard
    // output does not carry the flag and stays open.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
      throw std::runtime_error("cannot make a pipe");
    }
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  }
  std::vector<std::string> entries = Environment(environment);
  pid_t pid = -1;
  // Looks the program up in PATH, so a bare name such as "xdotool" will do. It returns the error
  // number and does not set errno.
  const int error = posix_spawnp(&pid, arguments[0].c_str(), &actions, nullptr,
                                 Pointers(arguments).data(), Pointers(entries).data());
  posix_spawn_file_actions_destroy(&actions);
  if (output) {
    // While this process held the writing end, a read would never see the end of the output, and
    // RunToEnd would wait forever.
    close(pipeEnds[1]);
    *output = pipeEnds[0];
  }
  if (error != 0) {
    throw std::runtime_error("cannot start " + arguments[0] + ": " + std::strerror(error));
  }
  return pid;
}

}  // namespace

Child::Child(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
             bool isPiped, const std::filesystem::path& errors) {
  pid = Spawn(arguments, environment, isPiped ? &output : nullptr, errors);
}

Child::~Child() {
  // Before the pipe is closed, so that a program still writing as it ends has a reader.
  End();
  if (output >= 0) {
    close(output);
  }
}

std::optional<std::string> Child::ReadLine(double seconds) {
  const double until = Now() + seconds;
  while (true) {
    // Looks in what earlier reads left over before it checks the time, so a buffered line is
    // returned even with `seconds` at 0. A part of a line stays in `unread` for the next call.
    if (const size_t end = unread.find('\n'); end != std::string::npos) {
      std::string line = unread.substr(0, end);
      unread.erase(0, end + 1);
      return line;
    }
    const double left = until - Now();
    if (output < 0 || left <= 0) {
      return std::nullopt;
    }
    pollfd ready{.fd = output, .events = POLLIN, .revents = 0};
    // Rounded up: 0.4 ms left would otherwise become a timeout of 0, and the loop would spin until
    // the time was up.
    if (poll(&ready, 1, static_cast<int>(left * 1000) + 1) <= 0) {
      continue;
    }
    char bytes[4096];
    const ssize_t count = read(output, bytes, sizeof bytes);
    if (count <= 0) {
      return std::nullopt;
    }
    unread.append(bytes, static_cast<size_t>(count));
  }
}

void Child::Signal(int signal) const {
  if (!isReaped) {
    kill(pid, signal);
  }
}

bool Child::HasExited() {
  // With WNOHANG, waitpid returns 0 while the program still runs. Its pid stays reserved until
  // this call collects it.
  if (!isReaped && waitpid(pid, &status, WNOHANG) == pid) {
    isReaped = true;
  }
  return isReaped;
}

bool Child::EndsWithin(double seconds) {
  // Asks once before looking at the time, so a program that has already ended counts even with
  // `seconds` at 0.
  for (const double until = Now() + seconds; !HasExited(); Sleep(kPollSeconds)) {
    if (Now() >= until) {
      return false;
    }
  }
  return true;
}

std::string Child::Ending() const {
  // Meaningful only after the program is reaped: `status` starts at 0, which would read as an exit
  // with 0.
  if (WIFSIGNALED(status)) {
    return std::string("ended by ") + strsignal(WTERMSIG(status));
  }
  return "exited with " + std::to_string(WEXITSTATUS(status));
}

bool Child::HasSucceeded() const {
  return isReaped && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Child::End() {
  if (isReaped) {
    return;
  }
  // A program stopped by SIGSTOP would not act on SIGTERM until it was continued.
  kill(pid, SIGCONT);
  kill(pid, SIGTERM);
  if (EndsWithin(kSecondsToEnd)) {
    return;
  }
  kill(pid, SIGKILL);
  // Can wait without a limit, as SIGKILL cannot be caught or ignored.
  waitpid(pid, &status, 0);
  isReaped = true;
}

// `arguments` needs at least two entries, as the message on failure names both. The output is read
// to its end before waitpid, since a program that filled the pipe would otherwise never finish.
std::string RunToEnd(const std::vector<std::string>& arguments) {
  int output = -1;
  const pid_t pid = Spawn(arguments, {}, &output);
  std::string text;
  char bytes[4096];
  for (ssize_t count; (count = read(output, bytes, sizeof bytes)) != 0;) {
    if (count < 0 && errno != EINTR) {
      break;
    }
    if (count > 0) {
      text.append(bytes, static_cast<size_t>(count));
    }
  }
  close(output);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(arguments[0] + " " + arguments[1] + " failed");
  }
  return text;
}

double ProcessorSeconds(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The name, in parentheses, may hold spaces; the fields after it are numbered from 3.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  double user = 0;
  double system = 0;
  for (int number = 3; fields >> field && number <= 15; ++number) {
    // Fields 14 and 15 are the user and system time in clock ticks: 250 and 50 at 100 ticks a
    // second make 3 seconds.
    if (number == 14) {
      user = std::stod(field);
    } else if (number == 15) {
      system = std::stod(field);
    }
  }
  return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

Resident ResidentMemory(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/status");
  Resident resident;
  std::string name;
  double kilobytes = 0;
  while (file >> name) {
    if (name == "VmRSS:" && file >> kilobytes) {
      resident.total = kilobytes * 1024 / kBytesInMiB;
    } else if (name == "RssAnon:" && file >> kilobytes) {
      resident.anonymous = kilobytes * 1024 / kBytesInMiB;
      // Added up, as the anonymous and the shared pages come on separate lines; a line that is
      // absent counts as 0.
      resident.written += resident.anonymous;
    } else if (name == "RssShmem:" && file >> kilobytes) {
      resident.written += kilobytes * 1024 / kBytesInMiB;
    }
  }
  return resident;
}

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Sleep(double seconds) {
  if (seconds > 0) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  }
}

std::optional<FrameCount> LastReported(const std::filesystem::path& report) {
  std::ifstream file(report);
  std::optional<FrameCount> last;
  FrameCount count;
  // A line that does not yet have both its numbers ends the loop, and the one before it stands.
  while (file >> count.seconds >> count.frames) {
    last = count;
  }
  return last;
}

FrameCount NextReported(const std::filesystem::path& report, double after, double seconds) {
  for (const double until = Now() + seconds; Now() < until; Sleep(kPollSeconds)) {
    // Strictly later, so passing the seconds of a line already seen waits for the next one.
    if (const std::optional<FrameCount> last = LastReported(report);
        last && last->seconds > after) {
      return *last;
    }
  }
  throw std::runtime_error("no frames were reported in " + report.filename().string());
}

bool Appears(const std::filesystem::path& file, const std::string& text, size_t& offset) {
  std::ifstream stream(file, std::ios::binary);
  // Steps back by the length of the text, so that one whose first half was written before the last
  // look is still found: for 7 bytes and an offset of 100, reading starts at 93.
  const size_t from = offset > text.size() ? offset - text.size() : 0;
  stream.seekg(static_cast<std::streamoff>(from));
  const std::string read((std::istreambuf_iterator<char>(stream)),
                         std::istreambuf_iterator<char>());
  offset = from + read.size();
  return read.find(text) != std::string::npos;
}

}  // namespace Bench
