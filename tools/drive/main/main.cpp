#include <CLI/CLI.hpp>
#include <iostream>

#include "app/client.h"
#include "drive/commands.h"
#include "drive/game/headless_game.h"

namespace {

// What is wrong with it, if anything.
std::string CheckAddress(const std::string& address) {
  const size_t colon = address.rfind(':');
  if (colon == 0 || colon == std::string::npos) {
    return "expected IP:PORT";
  }
  return CLI::Range(1, 65535)(address.substr(colon + 1));
}

}  // namespace

int main(int argc, char** argv) try {
  Drive::GameOptions options;
  std::filesystem::path log;

  CLI::App app(
      "The real client without a display, on a virtual clock, with the stand-in server built in.\n"
      "It reads one command a line, and answers each with one line of JSON.");
  app.footer("Commands:\n" + Drive::DescribeCommands());
  app.add_option("--data", options.data, "The writable folder; by default a temporary one");
  app.add_option("--log", log, "Write the client's log to this file");
  app.add_option("--seed", options.seed, "The seed of all chance")->capture_default_str();
  app.add_option("--realm", options.realm, "Log in at the game server at IP:PORT")
      ->check(CheckAddress);
  CLI11_PARSE(app, argc, argv);

  options.log = App::LogTo(log);
  Drive::HeadlessGame game(options);
  game.StartClient(Drive::Boot::Full);
  for (std::string line; std::getline(std::cin, line);) {
    std::cout << Drive::RunCommand(game, line) << '\n' << std::flush;
  }
  return 0;
} catch (const std::exception& error) {
  std::cerr << "tavrel-drive: " << error.what() << '\n';
  return 1;
}
