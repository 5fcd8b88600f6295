#include "game_support/game_test.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/storage/credentials.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/text.h"
#include "support/secret_service_session.h"

namespace Testing {

using Engine::LogLevel;

namespace {

constexpr double kSecondsForAnAnswer = 0.2;
// The lobby asks for its data a second after joining its room.
constexpr double kSecondsForLobbyData = 1.3;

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

GameTest::GameTest(Drive::GameOptions options) : HeadlessGame(LoggingTo(log, std::move(options))) {
  // The credentials' key goes to the tests' own Secret Service or to none, never to the user's.
  HideForeignSessionBus();
}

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

void GameTest::StartClient(Drive::Boot boot, App::StartScene scene) {
  EXPECT_TRUE(LetTheWritesLand());
  HeadlessGame::StartClient(boot, scene);
}

void GameTest::QuitClient() {
  EXPECT_TRUE(LetTheWritesLand());
  HeadlessGame::QuitClient();
}

void GameTest::Restart(Drive::Boot boot) {
  StartClient(boot);
  ASSERT_TRUE(WaitUntilRunning()) << "the client did not get past the loading screen";
  // The reading of the saved login that the loading screen began has ended, so that a first tap
  // under a loaded machine's sanitizers does not meet the frame's bound on its wait.
  ASSERT_TRUE(Engine::Credentials::WaitForWrites(std::chrono::seconds(10)));
}

void GameTest::LogIn(std::string_view account) {
  DismissNotice();
  TypeInto("Window_Login/userName", account);
  Tap("Window_Login/btnLogin");
  WaitForLobby();
}

void GameTest::LogInAsGuest() {
  DismissNotice();
  Tap("Window_Login/btnTouristLogin");
  WaitForLobby();
}

void GameTest::DismissNotice() {
  if (IsShown("Window_Notice")) {
    Tap("Window_Notice/BtnClose");
  }
}

void GameTest::WaitForLobby() {
  if (!WaitUntil([this] { return IsShown("Window_Lobby"); })) {
    throw Drive::DriverError("the login did not reach the lobby");
  }
  Wait(kSecondsForLobbyData);
  // The tip about unread mail would lie across whatever the test looks at next.
  for (const Engine::Node tip : Find("Window_Flying/Center").Children()) {
    tip.Hide();
  }
}

void GameTest::TapAndWait(std::string_view path) {
  Tap(path);
  Wait(kSecondsForAnAnswer);
}

void GameTest::TypeInto(std::string_view path, std::string_view text) {
  Tap(path);
  Find(path).Get<Engine::InputField>()->SetText("");
  Type(text);
}

std::string GameTest::LastTip() const {
  std::vector<Engine::Node> tips = Find("Window_Flying/Center").Children();
  std::erase_if(tips, [](Engine::Node tip) { return !tip.IsActiveSelf(); });
  return tips.empty() ? "" : tips.back().Find<Engine::Text>("Text")->GetText();
}

std::string GameTest::DialogText() const {
  for (const char* text :
       {"Window_Popout/Popout/Message/MessageText", "Window_Popout/Message/Message/MessageText"}) {
    if (IsShown(text)) {
      return TextOf(text);
    }
  }
  return "";
}

void GameTest::Confirm() {
  TapAndWait(IsShown("Window_Popout/Popout") ? "Window_Popout/Popout/ON/ONButton"
                                             : "Window_Popout/Message/ON/ONButton");
}

void GameTest::Decline() {
  TapAndWait("Window_Popout/Popout/OFF/OFFButton");
}

void GameTest::Snapshot(std::string_view name) {
  if (const char* folder = std::getenv("TAVREL_SHOTS")) {
    Shot(std::filesystem::path(folder) / (std::string(name) + ".png"));
  }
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
