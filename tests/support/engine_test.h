// The fixture of every test that uses the engine: a virtual clock, seeded chance, a captured log,
// an empty writable folder and a teardown afterwards.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/console.h"
#include "engine/storage/temp_folder.h"

namespace Testing {

struct LogEntry {
  Engine::LogLevel level;
  std::string text;
};

using Engine::TempFolder;

// Waits until the saved login's and the preferences' writes have landed, ten seconds at most for
// each of the two.
// Teardown waits for them only half a second, as the game's end does, and a loaded machine's disk
// may take longer: a test that ends the game to start it again waits here first, as a player
// who quits some time after the login.
bool LetTheWritesLand();

// Binds a local socket at `file`, as a program may leave one in a file's place.
void PlaceASocket(const std::filesystem::path& file);

// A test fails if it leaves an error or an exception in the log that it has not taken.
class EngineTest : public testing::Test {
 protected:
  static constexpr double kFrameSeconds = 0.01;
  static constexpr int64_t kStartOfTest = 1'700'000'000'000;

  EngineTest();
  ~EngineTest() override;

  void RunFrames(int count = 1);
  void Wait(double seconds);

  // Removes the errors and exceptions from the log and returns their texts.
  std::vector<std::string> TakeErrors();

  std::vector<LogEntry> log;

 private:
  TempFolder writableFolder;
};

}  // namespace Testing
