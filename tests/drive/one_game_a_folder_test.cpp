// Two starts of tavrel-drive on one writable folder: one plays, and the other changes nothing there
// and ends, saying why, in whatever process-id namespace either runs.
#include <fcntl.h>
#include <fmt/format.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <thread>

#include "engine/storage/files.h"
#include "engine/storage/folder_lock.h"
#include "engine/storage/temp_folder.h"
#include "support/engine_test.h"

namespace Drive {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using namespace std::chrono_literals;

// Far longer than a start or a refusal takes on a loaded machine.
constexpr auto kPatience = 60s;

// tavrel-drive in a process of its own, its standard streams in pipes.
class DriveProcess {
 public:
  enum class Namespace : char { Shared, OwnPids };

  // Started in `from` where it is given, and with `temporary` as its temporary folder.
  explicit DriveProcess(const std::vector<std::string>& options, Namespace pids = Namespace::Shared,
                        const fs::path& from = {}, const fs::path& temporary = {}) {
    std::vector<std::string> words = {TAVREL_DRIVE};
    words.insert(words.end(), options.begin(), options.end());
    std::vector<char*> arguments;
    for (std::string& word : words) {
      arguments.push_back(word.data());
    }
    arguments.push_back(nullptr);
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable) {
      if (temporary.empty() || !std::string_view(*variable).starts_with("TMPDIR=")) {
        variables.emplace_back(*variable);
      }
    }
    if (!temporary.empty()) {
      variables.push_back("TMPDIR=" + temporary.string());
    }
    std::vector<char*> environment;
    for (std::string& variable : variables) {
      environment.push_back(variable.data());
    }
    environment.push_back(nullptr);
    int in[2];
    int out[2];
    int errors[2];
    EXPECT_EQ(pipe2(in, O_CLOEXEC), 0);
    EXPECT_EQ(pipe2(out, O_CLOEXEC), 0);
    EXPECT_EQ(pipe2(errors, O_CLOEXEC), 0);
    id = fork();
    if (id == 0) {
      dup2(in[0], STDIN_FILENO);
      dup2(out[1], STDOUT_FILENO);
      dup2(errors[1], STDERR_FILENO);
      // The pipes of the other games too, which a process that runs on would keep open.
      close_range(STDERR_FILENO + 1, ~0U, 0);
      if (!from.empty() && chdir(from.c_str()) != 0) {
        _exit(125);
      }
      _exit(pids == Namespace::OwnPids ? RunInOwnNamespace(arguments.data(), environment.data())
                                       : Run(arguments.data(), environment.data()));
    }
    close(in[0]);
    close(out[1]);
    close(errors[1]);
    input = in[1];
    output = out[0];
    errorOutput = errors[0];
  }
  DriveProcess(const DriveProcess&) = delete;
  DriveProcess& operator=(const DriveProcess&) = delete;
  ~DriveProcess() {
    if (id > 0 && !status) {
      kill(id, SIGKILL);
      End();
    }
    for (const int pipe : {input, output, errorOutput}) {
      if (pipe >= 0) {
        close(pipe);
      }
    }
  }

  // Lost where the driver has ended.
  void Send(std::string_view commands) {
    // The refused one has ended: the pipe then breaks, which is no reason to end the tests.
    signal(SIGPIPE, SIG_IGN);
    [[maybe_unused]] const ssize_t written = write(input, commands.data(), commands.size());
  }

  // The next answer; empty where the program has ended first.
  std::string Answer() {
    std::string line;
    char byte = 0;
    pollfd ready{.fd = output, .events = POLLIN};
    while (poll(&ready, 1, static_cast<int>(kPatience / 1ms)) == 1 && read(output, &byte, 1) == 1 &&
           byte != '\n') {
      line += byte;
    }
    return line;
  }

  // Closes its input, which ends the driver, and waits for its end: the exit status, or 128 and
  // the signal. A driver that has not ended within the patience is killed, and fails the test.
  int End() {
    if (input >= 0) {
      close(std::exchange(input, -1));
    }
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    int wait = 0;
    while (!status && waitpid(id, &wait, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        ADD_FAILURE() << "tavrel-drive did not end";
        kill(id, SIGKILL);
      }
      std::this_thread::sleep_for(1ms);
    }
    if (!status) {
      status = WIFEXITED(wait) ? WEXITSTATUS(wait) : 128 + WTERMSIG(wait);
    }
    return *status;
  }

  void Kill() {
    kill(id, SIGKILL);
    EXPECT_EQ(End(), 128 + SIGKILL);
  }

  // What it wrote to standard error, once it has ended.
  std::string Errors() {
    std::string text;
    std::array<char, 4096> buffer{};
    for (ssize_t count; (count = read(errorOutput, buffer.data(), buffer.size())) > 0;) {
      text.append(buffer.data(), static_cast<size_t>(count));
    }
    return text;
  }

 private:
  static int Run(char** arguments, char** variables) {
    execve(arguments[0], arguments, variables);
    return 127;
  }

  // The driver is the first process of a new process-id namespace, as in a sandbox or a container,
  // where the process ids of the other game name other processes or none.
  static int RunInOwnNamespace(char** arguments, char** variables) {
    if (unshare(CLONE_NEWPID) != 0) {
      return 126;
    }
    const pid_t driver = fork();
    if (driver == 0) {
      _exit(Run(arguments, variables));
    }
    int wait = 0;
    waitpid(driver, &wait, 0);
    return WIFEXITED(wait) ? WEXITSTATUS(wait) : 128 + WTERMSIG(wait);
  }

  pid_t id = -1;
  int input = -1;
  int output = -1;
  int errorOutput = -1;
  std::optional<int> status;
};

bool CanMakeAProcessIdNamespace() {
  const pid_t child = fork();
  if (child == 0) {
    _exit(unshare(CLONE_NEWPID) == 0 ? 0 : 1);
  }
  int wait = 0;
  waitpid(child, &wait, 0);
  return WIFEXITED(wait) && WEXITSTATUS(wait) == 0;
}

// Every file below the folder with its size and the time of its last change, the log's included.
std::map<fs::path, std::pair<uintmax_t, int64_t>> Listing(const fs::path& folder) {
  std::map<fs::path, std::pair<uintmax_t, int64_t>> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    struct stat status{};
    EXPECT_EQ(lstat(entry.path().c_str(), &status), 0);
    files[entry.path()] = {status.st_size,
                           status.st_mtim.tv_sec * 1'000'000'000 + status.st_mtim.tv_nsec};
  }
  return files;
}

class OneGameAFolder : public Testing::EngineTest {
 protected:
  std::vector<std::string> Options() const {
    return {"--data", data.string(), "--log", (data / "drive.log").string()};
  }

  void ExpectRefusedAsInUse(DriveProcess& game) {
    EXPECT_NE(game.End(), 0);
    const std::string errors = game.Errors();
    EXPECT_THAT(errors, HasSubstr("another game is playing on the folder " + data.string()));
    EXPECT_THAT(errors, HasSubstr("--data"));
  }

  // Starts two games `gap` apart, each told to wait a little: exactly one plays. Neither is ended
  // before both have answered or ended, so that a second start that a busy machine holds back
  // still meets the first game playing.
  void ExpectOneOfTwoToPlay(std::chrono::microseconds gap, DriveProcess::Namespace first,
                            DriveProcess::Namespace second) {
    DriveProcess one(Options(), first);
    std::this_thread::sleep_for(gap);
    DriveProcess other(Options(), second);
    const std::array games = {&one, &other};
    std::array<std::string, games.size()> answers;
    for (size_t game = 0; game < games.size(); ++game) {
      games[game]->Send("wait 0.5\n");
      answers[game] = games[game]->Answer();
    }
    int played = 0;
    for (size_t game = 0; game < games.size(); ++game) {
      if (answers[game] == R"({"ok":true})") {
        ++played;
        EXPECT_EQ(games[game]->End(), 0);
      } else {
        ExpectRefusedAsInUse(*games[game]);
      }
    }
    EXPECT_EQ(played, 1);
  }

  Engine::TempFolder temp;
  const fs::path data = temp.Path() / "data";
};

TEST_F(OneGameAFolder, OfTwoStartsAtOnceExactlyOnePlays) {
  for (const auto gap : {0us, 1000us, 2000us, 4000us}) {
    SCOPED_TRACE(fmt::format("{} µs apart", gap.count()));
    ExpectOneOfTwoToPlay(gap, DriveProcess::Namespace::Shared, DriveProcess::Namespace::Shared);
    fs::remove_all(data);
  }
}

TEST_F(OneGameAFolder, OfTwoStartsAtOnceOneInItsOwnProcessIdNamespaceExactlyOnePlays) {
  if (!CanMakeAProcessIdNamespace()) {
    GTEST_SKIP() << "no process-id namespace can be made here";
  }
  using enum DriveProcess::Namespace;
  for (const auto& [first, second] : {std::pair{OwnPids, Shared}, {Shared, OwnPids}}) {
    for (const auto gap : {0us, 3000us}) {
      SCOPED_TRACE(fmt::format("{} µs apart, the {} in its own namespace", gap.count(),
                               first == OwnPids ? "first" : "second"));
      ExpectOneOfTwoToPlay(gap, first, second);
      fs::remove_all(data);
    }
  }
}

// The first game has started and waits for a command: the second writes no line of its log and
// makes, removes and changes nothing in the folder.
TEST_F(OneGameAFolder, ASecondGameChangesNothingInTheFolder) {
  DriveProcess first(Options());
  first.Send("wait 3\nget Window_Login\n");
  EXPECT_EQ(first.Answer(), R"({"ok":true})");
  EXPECT_THAT(first.Answer(), HasSubstr(R"("ok":true)"));
  const auto before = Listing(data);
  ASSERT_TRUE(before.contains(data / "drive.log"));
  ASSERT_TRUE(before.contains(data / Engine::kFolderLockName));

  DriveProcess second(Options());
  second.Send("wait 3\n");
  ExpectRefusedAsInUse(second);
  EXPECT_EQ(Listing(data), before);
  EXPECT_EQ(first.End(), 0);
}

// A second game given the folder relative to where it starts (`--data data`) names it from the
// root, as the player can find it.
TEST_F(OneGameAFolder, ASecondGameGivenTheFolderRelativeNamesItFromTheRoot) {
  DriveProcess first(Options());
  first.Send("wait 1\n");
  EXPECT_EQ(first.Answer(), R"({"ok":true})");
  DriveProcess second({"--data", "./data"}, DriveProcess::Namespace::Shared, temp.Path());
  ExpectRefusedAsInUse(second);
  EXPECT_EQ(first.End(), 0);
}

// The system lets a killed game's lock go with it, so the next start plays at once. Given its
// folder, the game made no temporary one that the kill would leave behind.
TEST_F(OneGameAFolder, AKilledGameFreesItsFolderAtOnce) {
  const fs::path temporary = temp.Path() / "temporary";
  fs::create_directories(temporary);
  DriveProcess first(Options(), DriveProcess::Namespace::Shared, {}, temporary);
  first.Send("wait 1\n");
  EXPECT_EQ(first.Answer(), R"({"ok":true})");
  first.Kill();
  EXPECT_TRUE(fs::is_empty(temporary));

  DriveProcess next(Options());
  next.Send("wait 0.5\n");
  EXPECT_EQ(next.Answer(), R"({"ok":true})");
  EXPECT_EQ(next.End(), 0);
  EXPECT_THAT(next.Errors(), testing::Not(HasSubstr("another game")));
}

// Neither waits for a writer of the FIFO nor makes or locks a file through the link.
TEST_F(OneGameAFolder, AFifoOrALinkInTheLockFilesPlaceRefusesTheStartAtOnce) {
  const fs::path lock = data / Engine::kFolderLockName;
  const fs::path elsewhere = temp.Path() / "elsewhere";
  const std::pair<std::string, std::function<void()>> cases[] = {
      {"a FIFO", [&] { ASSERT_EQ(mkfifo(lock.c_str(), 0600), 0); }},
      {"a link", [&] { fs::create_symlink(elsewhere, lock); }},
  };
  for (const auto& [what, make] : cases) {
    SCOPED_TRACE(what);
    fs::create_directories(data);
    make();
    DriveProcess game(Options());
    EXPECT_NE(game.End(), 0);
    EXPECT_THAT(game.Errors(), HasSubstr(lock.string() + " is " + what + ", not the game's lock"));
    EXPECT_EQ(std::distance(fs::directory_iterator(data), {}), 1) << "no log, nothing else";
    EXPECT_FALSE(fs::exists(elsewhere));
    fs::remove_all(data);
  }
}

// A game plays on a folder: a second one given a folder inside it, or the first one's folder where
// the first was given the second's Android folder, is refused as a second game on one folder is,
// and makes nothing there.
TEST_F(OneGameAFolder, AGameInsideTheFolderOfALiveGameOrAroundItIsRefused) {
  struct Case {
    fs::path first;
    fs::path second;
    std::string line;
  };
  const Case cases[] = {
      {data, data / "Android/inner",
       "and " + (data / "Android/inner").string() + " lies inside it"},
      {data / "Android", data, "which is the Android folder of " + data.string()},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.second);
    DriveProcess first({"--data", test.first.string()});
    first.Send("wait 3\n");
    EXPECT_EQ(first.Answer(), R"({"ok":true})");
    const auto before = Listing(data);
    DriveProcess second({"--data", test.second.string(), "--log", (test.second / "log").string()});
    second.Send("wait 1\n");
    EXPECT_NE(second.End(), 0);
    EXPECT_THAT(second.Errors(), HasSubstr(test.line));
    EXPECT_EQ(Listing(data), before);
    EXPECT_EQ(first.End(), 0);
    fs::remove_all(data);
  }
}

// A log named at the lock file would move the lock aside and let a second game in beside the
// first: the game refuses it before it makes or locks anything.
TEST_F(OneGameAFolder, ALogAtTheLockFileIsRefusedBeforeTheFolderIsTouched) {
  fs::create_directories(data);
  Engine::WriteFileAtomically(data / Engine::kFolderLockName, "");
  const auto before = Listing(data);
  DriveProcess game({"--data", data.string(), "--log", (data / Engine::kFolderLockName).string()});
  game.Send("wait 1\n");
  EXPECT_NE(game.End(), 0);
  EXPECT_THAT(game.Errors(), HasSubstr("which is the game's lock file"));
  EXPECT_EQ(Listing(data), before);
}

}  // namespace
}  // namespace Drive
