// Puts the client into the scene. Whoever calls this then runs the frames: a window, or the driver.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/console.h"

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

// A log file stops at this size: the next line begins a new one, and the full one becomes the
// file's name with ".1", replacing the one before it.
inline constexpr uintmax_t kLogLimit = 8 * 1024 * 1024;

// A sink that writes the whole log to `file`, if one is named, and exceptions to standard error.
Engine::Console::Sink LogTo(const std::filesystem::path& file, uintmax_t limit = kLogLimit);

}  // namespace App
