// The program tavrel-drive itself: its help and its options, with the test's stand-in serving
// the files.
#include <fcntl.h>
#include <fmt/format.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "engine/storage/descriptor.h"
#include "engine/storage/files.h"
#include "engine/storage/temp_folder.h"
#include "standin/standin.h"
#include "support/end_signals.h"
#include "support/engine_test.h"

namespace Drive {
namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::HasSubstr;

// Where the settings of the test send the client, and where it finds nothing.
constexpr std::string_view kPackagedServer = "http://127.0.0.1:8760";
constexpr std::string_view kTestsServer = "http://127.0.0.1:8770";
constexpr int64_t kClock = 1'800'000'000'000;

std::string Quoted(const fs::path& path) {
  return "'" + path.string() + "'";
}

class CommandLine : public Testing::EngineTest {
 protected:
  // Everything that it writes, standard error included.
  std::string Drive(const std::string& options, std::string_view commands = "") {
    const fs::path script = folder.Path() / "commands.txt";
    std::ofstream(script) << commands;
    const std::string command =
        std::string(TAVREL_DRIVE) + " " + options + " < " + Quoted(script) + " 2>&1";
    FILE* output = popen(command.c_str(), "r");
    std::string text;
    std::array<char, 4096> buffer{};
    for (size_t read; (read = std::fread(buffer.data(), 1, buffer.size(), output)) > 0;) {
      text.append(buffer.data(), read);
    }
    EXPECT_EQ(pclose(output), 0) << text;
    return text;
  }

  // The packaged file, with the packaged file server's address replaced by the test's.
  fs::path Moved(std::string_view file, std::string_view other = "", std::string_view by = "") {
    std::string text = Engine::ReadFile(Engine::Folders::Packaged() / file).value();
    for (const auto& [old, replacement] : {std::pair{kPackagedServer, kTestsServer}, {other, by}}) {
      for (size_t at; !old.empty() && (at = text.find(old)) != std::string::npos;) {
        text.replace(at, old.size(), replacement);
      }
    }
    const fs::path moved = folder.Path() / "moved" / file;
    fs::create_directories(moved.parent_path());
    std::ofstream(moved) << text;
    return moved;
  }

  // The build's packaged folder, in another place.
  fs::path PackagedCopy() {
    const fs::path copy = folder.Path() / "packaged";
    fs::create_directories(copy);
    for (const auto& entry : fs::directory_iterator(Engine::Folders::Packaged())) {
      fs::create_symlink(fs::absolute(entry.path()), copy / entry.path().filename());
    }
    return copy;
  }

  Engine::TempFolder folder;
};

TEST_F(CommandLine, TheHelpSaysWhatAPathIsAndNamesEveryOption) {
  const std::string help = Drive("--help");
  EXPECT_THAT(help, AllOf(HasSubstr("A PATH"), HasSubstr("FlyingTextItem[2]"),
                          HasSubstr("Window_Lobby/TopHead/PearlButton/num")));
  for (const char* option : {"--data", "--log", "--seed", "--clock", "--realm", "--file-server",
                             "--packaged", "--config", "--settings"}) {
    EXPECT_THAT(help, HasSubstr(option));
  }
  for (const char* command : {"sounds", "host", "callback", "pause", "resume", "reach"}) {
    EXPECT_THAT(help, HasSubstr(std::string("\n  ") + command + " "));
  }
}

// The settings name another file server, which only the packaged settings in the copy would not
// reach. So the product list arrives at the test's server only if all the options are heard.
TEST_F(CommandLine, TheOptionsChooseTheFilesTheSettingsTheFileServerAndTheClock) {
  Server::Standin files({.package = Engine::Folders::Packaged()});
  const fs::path packaged = PackagedCopy();
  const fs::path log = folder.Path() / "drive.log";
  const std::string output = Drive(
      fmt::format("--packaged {} --config {} --settings {} --file-server {} --clock {} --data {} "
                  "--log {}",
                  Quoted(packaged), Quoted(Moved("GameConfig.json")),
                  Quoted(Moved("LocalSettings.json", "/Product/list", "/Product/tests-list")),
                  files.Http().Url(), kClock, Quoted(folder.Path() / "data"), Quoted(log)),
      "wait 3\nget Window_Login\n");

  EXPECT_THAT(output, HasSubstr(R"({"ok":true,"active":true,)"));
  std::vector<Server::HttpRequest> lists;
  for (Server::HttpRequest& request : files.Http().TakeRequests()) {
    if (request.path == "/Product/tests-list") {
      lists.push_back(std::move(request));
    }
  }
  ASSERT_EQ(lists.size(), 1) << output;
  const int64_t ts = std::stoll(lists[0].fields.at("ts"));
  EXPECT_GE(ts, kClock);
  EXPECT_LT(ts, kClock + 10'000);
  EXPECT_THAT(Engine::ReadFile(log).value(), HasSubstr(packaged.string() + "/Android"));
}

// The file server's settings send the client to its own game server, in another process, which
// needs real time in which to answer.
TEST_F(CommandLine, AGuestLogsInAtTheGameServerThatAnotherFileServerNames) {
  Server::Standin other({.package = Engine::Folders::Packaged()});
  std::atomic<bool> done = false;
  std::thread serving([&] {
    for (; !done; std::this_thread::sleep_for(std::chrono::milliseconds(5))) {
      other.Poll(0.005);
    }
  });
  const std::string output =
      Drive("--file-server " + other.Http().Url(),
            "wait 3\ntap Window_Notice/BtnClose\ntap Window_Login/btnTouristLogin\nwait 3\n"
            "get Window_Lobby/TopHead/GoldCoinButton/num\n");
  done = true;
  serving.join();
  EXPECT_THAT(output, HasSubstr(R"({"ok":true,"active":true,"text":"10.0万")"));
}

TEST_F(CommandLine, AFileServerThatIsNotThereIsShownOnTheLoadingScreen) {
  const std::string output =
      Drive("--file-server http://127.0.0.1:9", "wait 2\nget Window_Loading/Slider/Text\n");
  const std::string last = output.substr(output.rfind('\n', output.size() - 2) + 1);
  const nlohmann::json status = nlohmann::json::parse(last);
  EXPECT_EQ(status["ok"], true);
  EXPECT_THAT(status["text"].get<std::string>(), HasSubstr("失败")) << output;
}

// The driver, started with its input open as a script keeps it, then sent `signal` once it has
// answered `first` (or, where `first` is a command that runs long, once that has begun).
struct SignalledDriver {
  int status = -1;
  std::chrono::steady_clock::duration took{};
};

SignalledDriver SignalTheDriver(const fs::path& folder, std::string_view first, int signal,
                                bool waitsForTheAnswer) {
  int input[2];
  int output[2];
  EXPECT_EQ(pipe2(input, O_CLOEXEC), 0);
  EXPECT_EQ(pipe2(output, O_CLOEXEC), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  std::string program = TAVREL_DRIVE;
  std::string data = "--data=" + (folder / "data").string();
  std::string log = "--log=" + (folder / "drive.log").string();
  char* argv[] = {program.data(), data.data(), log.data(), nullptr};
  // A temporary folder of its own, which it is to leave as it found it.
  std::vector<std::string> variables = {"TMPDIR=" + (folder / "temporary").string()};
  fs::create_directories(folder / "temporary");
  for (char** variable = environ; *variable; ++variable) {
    if (!std::string_view(*variable).starts_with("TMPDIR=")) {
      variables.emplace_back(*variable);
    }
  }
  std::vector<char*> envp;
  for (std::string& variable : variables) {
    envp.push_back(variable.data());
  }
  envp.push_back(nullptr);
  const Testing::EndSignalsAtDefault attributes;
  pid_t driver = 0;
  EXPECT_EQ(posix_spawn(&driver, argv[0], &actions, attributes.Get(), argv, envp.data()), 0);
  posix_spawn_file_actions_destroy(&actions);
  close(input[0]);
  close(output[1]);
  const Engine::Descriptor writing(input[1]);
  const Engine::Descriptor reading(output[0]);

  const std::string command = std::string(first) + "\n";
  EXPECT_EQ(write(writing.Get(), command.data(), command.size()),
            static_cast<ssize_t>(command.size()));
  if (waitsForTheAnswer) {
    constexpr int kStartPatienceMs = 60'000;
    pollfd answered{.fd = reading.Get(), .events = POLLIN};
    EXPECT_EQ(poll(&answered, 1, kStartPatienceMs), 1) << "the driver never answered";
  } else {
    std::this_thread::sleep_for(std::chrono::seconds(3));
  }
  const auto asked = std::chrono::steady_clock::now();
  kill(driver, signal);
  // Far past the bound, and short of the long wait's end.
  constexpr auto kEndPatience = std::chrono::seconds(30);
  const int status = Testing::AwaitTheEnd(driver, kEndPatience);
  return {.status = status, .took = std::chrono::steady_clock::now() - asked};
}

// A script's SIGTERM, or a closed terminal's SIGHUP, ends the driver as the end of its input
// does, between commands; a command that runs on is cut short within the bound, and says so.
// Given its folder, the driver made no temporary one that the watchdog's end would leave behind.
TEST_F(CommandLine, ASignalEndsTheDriverAsTheEndOfItsInputDoes) {
  // Far from the ten seconds of the long wait, and past the watchdog's second.
  constexpr auto kEndBound = std::chrono::seconds(3);
  const struct {
    int signal;
    std::string_view first;
    bool waitsForTheAnswer;
    int status;
    std::string_view lastLine;
  } cases[] = {
      {SIGTERM, "wait 0.1", true, 0, ""},
      {SIGHUP, "wait 0.1", true, 0, ""},
      {SIGINT, "wait 0.1", true, 0, ""},
      {SIGTERM, "wait 100000", false, 128 + SIGTERM, "did not end within"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(fmt::format("{} after {}", sigabbrev_np(each.signal), each.first));
    const Engine::TempFolder run;
    const SignalledDriver ended =
        SignalTheDriver(run.Path(), each.first, each.signal, each.waitsForTheAnswer);
    EXPECT_EQ(ended.status, each.status);
    EXPECT_LT(ended.took, kEndBound);
    const std::string log = Engine::ReadFile(run.Path() / "drive.log").value_or("");
    EXPECT_THAT(log, HasSubstr(fmt::format("SIG{}: the game ends", sigabbrev_np(each.signal))));
    EXPECT_THAT(log, HasSubstr(each.lastLine));
    EXPECT_TRUE(fs::is_empty(run.Path() / "temporary"));
  }
}

}  // namespace
}  // namespace Drive
