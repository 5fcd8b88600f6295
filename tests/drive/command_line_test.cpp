// The program tavrel-drive itself: its help and its options, with the test's stand-in serving
// the files.
#include <fmt/format.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "engine/storage/files.h"
#include "engine/storage/temp_folder.h"
#include "standin/standin.h"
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

}  // namespace
}  // namespace Drive
