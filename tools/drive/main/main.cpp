#include <unistd.h>

#include <CLI/CLI.hpp>
#include <iostream>
#include <optional>

#include "app/log_file.h"
#include "app/writable_folder.h"
#include "drive/command_input.h"
#include "drive/commands.h"
#include "drive/game/headless_game.h"
#include "engine/kit/global.h"
#include "engine/window/end_watch.h"

namespace {

// What is wrong with it, if anything.
std::string CheckAddress(const std::string& address) {
  const size_t colon = address.rfind(':');
  if (colon == 0 || colon == std::string::npos) {
    return "expected IP:PORT";
  }
  return CLI::Range(1, 65535)(address.substr(colon + 1));
}

constexpr std::string_view kAboutPaths = R"(
A PATH names one node of the scene: the names of nodes from any node down to it, joined by "/".
A window's root is named as its template, so most paths begin with the window's name. Where
several children share a name, "Name[n]" is the n-th of them, counted from 1, hidden ones too;
tree prints each node's path in this form. A path that begins with "/" starts at the top.
  get Window_Lobby/TopHead/PearlButton/num        the pearl counter's text
  tap Window_Login/btnTouristLogin                the guest login button
  get Window_Flying/Center/FlyingTextItem[2]/Text the second tip on the screen
docs/driving.md tells more, with the fields of each answer.
)";

}  // namespace

int main(int argc, char** argv) try {
  // As the desktop program: SIGTERM, SIGINT and SIGHUP (a closed terminal) end the driver as the
  // end of its input does, after the command that it runs, and within a second.
  Engine::EndWatch::WatchSignals();
  Drive::GameOptions options;
  std::filesystem::path log;

  CLI::App app(
      "The real client without a display, on a virtual clock that moves 10 ms a frame, with the\n"
      "stand-in server built in. It reads one command a line, and answers each with one line of\n"
      "JSON: {\"ok\":true,...} or {\"ok\":false,\"error\":\"...\"}.");
  app.footer("Commands:\n" + Drive::DescribeCommands() + std::string(kAboutPaths));
  app.add_option("--data", options.data,
                 "The writable folder, which one game at a time may use; by default a temporary "
                 "one");
  app.add_option("--log", log, "Write the client's log to this file");
  app.add_option("--seed", options.seed, "The seed of all chance")->capture_default_str();
  app.add_option("--clock", options.utcMilliseconds,
                 "Where the virtual clock starts, in milliseconds since 1970 (UTC)")
      ->capture_default_str();
  app.add_option("--realm", options.realm, "Log in at the game server at IP:PORT")
      ->check(CheckAddress);
  app.add_option("--file-server", options.fileServer,
                 "The file server's URL in place of the stand-in's. Other addresses on the same "
                 "server move with it");
  app.add_option("--packaged", options.packaged, "The packaged folder in place of the build's");
  app.add_option("--config", options.gameConfig, "A GameConfig.json in place of the packaged one");
  app.add_option("--settings", options.localSettings,
                 "A LocalSettings.json in place of the packaged one");
  // As every return of `main`, through the program's end (a `--help`, a bad option).
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return Engine::EndProgram(app.exit(error));
  }

  // Before the log, which may lie in the folder. A temporary folder is the driver's alone. The
  // texts that name the folder name it as the player can find it.
  if (!options.data.empty()) {
    options.data = App::FromTheRoot(options.data);
    try {
      if (!log.empty()) {
        App::RequireALogOfItsOwn(log, options.data);
      }
      App::ClaimWritableFolder(options.data);
    } catch (const App::FolderRefused& refused) {
      std::cerr << "tavrel-drive: " << refused.what() << '\n';
      return Engine::EndProgram(1);
    }
  }
  options.log = App::LogTo(log, App::LogName::Chosen);
  {
    Drive::HeadlessGame game(options);
    game.StartClient(Drive::Boot::Full);
    Drive::CommandInput input(STDIN_FILENO, Engine::EndWatch::AskedToQuitDescriptor());
    while (const std::optional<std::string> line = input.Next()) {
      std::cout << Drive::RunCommand(game, *line) << '\n' << std::flush;
    }
  }
  return Engine::EndProgram(0);
} catch (const std::exception& error) {
  std::cerr << "tavrel-drive: " << error.what() << '\n';
  return Engine::EndProgram(1);
}
