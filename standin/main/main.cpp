#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <iostream>

#include "standin/standin.h"

namespace {

constexpr uint16_t kHttpPort = 8760;
constexpr uint16_t kGamePort = 8761;
constexpr std::chrono::milliseconds kPollInterval{5};
constinit std::atomic<bool> stopRequested = false;

// `longestStep`, where it is above 0, bounds the seconds of one step: after a stall (the process
// stopped, as the desktop benchmark stops it while it replays) the battle goes on from where it
// was, as the client's frames do, instead of dealing at once every wave that it missed. The
// server's date then falls behind the wall's by the stall, so it is not the default.
void Serve(const Server::StandinOptions& options, double longestStep) {
  for (const int signal : {SIGINT, SIGTERM}) {
    std::signal(signal, [](int) { stopRequested = true; });
  }
  Server::Standin standin(options);
  // Scripts wait for this line.
  std::cout << "files at " << standin.Http().Url() << " game at " << standin.RealmAddress() << '\n'
            << std::flush;

  auto last = std::chrono::steady_clock::now();
  while (!stopRequested) {
    std::this_thread::sleep_for(kPollInterval);
    const auto now = std::chrono::steady_clock::now();
    const double step = std::chrono::duration<double>(now - last).count();
    standin.Poll(longestStep > 0 ? std::min(step, longestStep) : step);
    last = now;
  }
}

}  // namespace

int main(int argc, char** argv) try {
  const auto program = std::filesystem::read_symlink("/proc/self/exe");
  Server::StandinOptions options{.package = program.parent_path().parent_path() / "packaged",
                                 .httpPort = kHttpPort,
                                 .gamePort = kGamePort};

  CLI::App app("A local stand-in for Tavrel's servers. It listens on loopback only.");
  app.option_defaults()->always_capture_default();
  app.add_option("--package", options.package, "The folder to serve")
      ->check(CLI::ExistingDirectory);
  app.add_option("--http-port", options.httpPort, "The file server's port; 0 takes a free one");
  app.add_option("--game-port", options.gamePort, "The game server's port; 0 takes a free one");
  app.add_option("--realm", options.realm, "Send clients to the game server at IP:PORT instead");
  app.add_option("--seed", options.seed, "The seed of the server's chance");
  double longestStep = 0;
  app.add_option("--longest-step", longestStep,
                 "The most seconds that one step of the server's time may take after a stall; 0 "
                 "for no bound")
      ->check(CLI::NonNegativeNumber);
  CLI11_PARSE(app, argc, argv);

  Serve(options, longestStep);
  return 0;
} catch (const std::exception& error) {
  std::cerr << "tavrel-standin: " << error.what() << '\n';
  return 1;
}
