// The real client without a display, on the virtual clock, with the stand-in server built in on
// free loopback ports. The engine is process-wide, so there is one of these at a time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/client.h"
#include "drive/driver.h"
#include "engine/console.h"
#include "engine/storage/temp_folder.h"
#include "standin/standin.h"

namespace Drive {

// 14 November 2023, 22:13:20 UTC.
inline constexpr int64_t kFirstUtcMilliseconds = 1'700'000'000'000;

struct GameOptions {
  // The writable folder. Without one, a temporary folder serves.
  std::filesystem::path data;
  // By default the build's.
  std::filesystem::path packaged;
  // In place of the packaged folder's GameConfig.json and LocalSettings.json.
  std::filesystem::path gameConfig;
  std::filesystem::path localSettings;
  // Another file server's URL; by default the stand-in's.
  std::string fileServer;
  // Where the virtual clock starts, and the stand-in's date with it.
  int64_t utcMilliseconds = kFirstUtcMilliseconds;
  uint64_t seed = 1;
  // "IP:PORT" of another game server to log in at. The stand-in still serves the files.
  std::string realm;
  Engine::Console::Sink log;
};

enum class Boot {
  // As a player's: the first run's copy, the update and the pause on the loading screen.
  Full,
  // Straight from the packaged folder, in a few frames.
  Quick,
};

class HeadlessGame : public Driver {
 public:
  static constexpr int64_t kFirstUtcMilliseconds = Drive::kFirstUtcMilliseconds;

  // Starts the stand-in, but not yet the client.
  explicit HeadlessGame(GameOptions gameOptions);
  ~HeadlessGame() override;

  // Sets up the start scene and runs no frame. A client that is running quits first.
  void StartClient(Boot boot, App::StartScene scene = App::StartScene::Loading);
  // Runs frames until the start is complete; false if it is not within `seconds`.
  bool WaitUntilRunning(double seconds = 60);

  // The stand-in, the writable folder and the clock go on to the next start.
  void QuitClient();
  // The same without any of the client's quit hooks.
  void KillClient();

  Server::Standin& Standin() { return standin; }
  const std::filesystem::path& DataFolder() const { return options.data; }
  const std::filesystem::path& PackagedFolder() const { return options.packaged; }

  // What the desktop host noted since the last time, with the calls of a client that has quit.
  std::vector<HostCall> TakeHostCalls() override;

 private:
  GameOptions WithDefaults(GameOptions given);
  void PollServers();
  // Keeps what has not been taken yet of the client's host calls.
  void KeepHostCalls();

  // Made only where no folder is given, so that a driver given one leaves no empty folder behind
  // where it ends by its watchdog or a kill, which remove nothing.
  std::optional<Engine::TempFolder> scratch;
  GameOptions options;
  Server::Standin standin;
  int64_t utcMilliseconds;
  bool hasClient = false;
  std::vector<HostCall> untakenHostCalls;
  size_t takenHostCalls = 0;
};

}  // namespace Drive
