// Puts the client into the scene. Whoever calls this then runs the frames: a window, or the driver.
#pragma once

#include <filesystem>
#include <string>

namespace App {

// What launches the game. All but the first are for developers.
enum class StartScene { Loading, Preconfig, EditorTests, HotfixTests };

// An empty member leaves its default.
struct ClientOptions {
  std::filesystem::path packaged;
  std::filesystem::path writable;
  // In place of the packaged folder's two settings files.
  std::filesystem::path gameConfig;
  std::filesystem::path localSettings;
  // Moves the file server here, with every address in the settings that begins like its own.
  std::string fileServer;
  // Launches in the first frame, from the files as they are, without copy or update.
  bool skipUpdate = false;
  StartScene scene = StartScene::Loading;
};

// Throws when the settings or the start scene cannot be read.
void StartClient(const ClientOptions& options);

// Whether the start has got as far as both layers' components.
bool IsRunning();

}  // namespace App
