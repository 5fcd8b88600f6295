#include "game_support/game_test.h"

#include <algorithm>
#include <cctype>

namespace Testing {

using Engine::LogLevel;

namespace {

bool IsError(const LogEntry& entry) {
  return entry.level >= LogLevel::Error;
}

// The hotfix layer writes an exception as an error line: "Engine.MissingObjectError: ...".
bool IsException(const LogEntry& entry) {
  const std::string_view type = std::string_view(entry.text).substr(0, entry.text.find(": "));
  const bool namesType = type.size() < entry.text.size() && type.find('.') != std::string::npos &&
                         std::ranges::all_of(
                             type,
                             [](unsigned char letter) {
                               return std::isalnum(letter) != 0 || letter == '.' || letter == '_';
                             });
  return entry.level == LogLevel::Exception || (IsError(entry) && namesType);
}

bool IsBindingFault(const LogEntry& entry) {
  return entry.text.starts_with("自动设置节点失败") || entry.text.starts_with("节点没有对应组件");
}

}  // namespace

GameTest::GameTest(Drive::GameOptions options) : HeadlessGame(LoggingTo(log, std::move(options))) {}

GameTest::~GameTest() {
  QuitClient();
  EXPECT_THAT(TakeExceptions(), testing::IsEmpty());
  EXPECT_THAT(Take(IsBindingFault), testing::IsEmpty());
  if (HasFailure()) {
    for (const std::string& error : TakeErrors()) {
      std::cout << "Logged error: " << error << '\n';
    }
  }
}

Drive::GameOptions GameTest::LoggingTo(std::vector<LogEntry>& entries, Drive::GameOptions options) {
  options.log = [&entries](LogLevel level, std::string_view text) {
    entries.push_back({level, std::string(text)});
  };
  return options;
}

void GameTest::Restart(Drive::Boot boot) {
  StartClient(boot);
  ASSERT_TRUE(WaitUntilRunning()) << "the client did not get past the loading screen";
}

bool GameTest::Logged(std::string_view piece) const {
  return std::ranges::any_of(
      log, [piece](const LogEntry& entry) { return entry.text.find(piece) != std::string::npos; });
}

std::vector<std::string> GameTest::TakeExceptions() {
  return Take(IsException);
}

std::vector<std::string> GameTest::TakeErrors() {
  return Take(IsError);
}

std::vector<std::string> GameTest::Take(bool (*isWanted)(const LogEntry&)) {
  std::vector<std::string> texts;
  for (const LogEntry& entry : log) {
    if (isWanted(entry)) {
      texts.push_back(entry.text);
    }
  }
  std::erase_if(log, isWanted);
  return texts;
}

}  // namespace Testing
