// The log file that the desktop program and the driver write.
#include <gmock/gmock.h>

#include "app/client.h"
#include "engine/storage/files.h"
#include "engine/storage/temp_folder.h"

namespace App {
namespace {

namespace fs = std::filesystem;
using Engine::LogLevel;

std::vector<std::string> LinesOf(const fs::path& file) {
  std::vector<std::string> lines;
  std::istringstream text(Engine::ReadFile(file).value_or(""));
  for (std::string line; std::getline(text, line);) {
    lines.push_back(line);
  }
  return lines;
}

TEST(LogFileTest, StartsAgainAtItsLimitAndKeepsTheFullFileBeforeIt) {
  const Engine::TempFolder folder;
  const fs::path file = folder.Path() / "logs/tavrel.log";
  Engine::WriteFileAtomically(fs::path(file) += ".1", "an older run\n");
  Engine::WriteFileAtomically(file, "the run before\n");
  constexpr uintmax_t kLimit = 100;
  const Engine::Console::Sink sink = LogTo(file, kLimit);

  // Ten bytes a line: ten lines fill a file.
  std::vector<std::string> written;
  for (int line = 0; line < 25; ++line) {
    written.push_back("line " + std::to_string(1000 + line));
    sink(LogLevel::Info, written.back());
    EXPECT_LE(fs::file_size(file), kLimit);
  }
  EXPECT_THAT(LinesOf(fs::path(file) += ".1"),
              testing::ElementsAreArray(written.begin() + 10, written.begin() + 20));
  EXPECT_THAT(LinesOf(file), testing::ElementsAreArray(written.begin() + 20, written.end()));

  // A line longer than the limit is written whole, in a file of its own.
  const std::string longLine(2 * kLimit, 'x');
  sink(LogLevel::Error, longLine);
  sink(LogLevel::Info, "after");
  EXPECT_THAT(LinesOf(fs::path(file) += ".1"), testing::ElementsAre(longLine));
  EXPECT_THAT(LinesOf(file), testing::ElementsAre("after"));
}

TEST(LogFileTest, AFileThatCannotBeMovedAsideKeepsEveryLine) {
  const Engine::TempFolder folder;
  const fs::path file = folder.Path() / "tavrel.log";
  // A folder in the place of the older file makes the move fail.
  fs::create_directories(fs::path(file) += ".1/full");
  const Engine::Console::Sink sink = LogTo(file, 10);
  for (const char* line : {"first line", "second line", "third line"}) {
    sink(LogLevel::Info, line);
  }
  EXPECT_THAT(LinesOf(file), testing::ElementsAre("first line", "second line", "third line"));
}

}  // namespace
}  // namespace App
