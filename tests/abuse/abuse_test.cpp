#include "abuse_test.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include <gmock/gmock.h>

#include "engine/input/input.h"

namespace Testing {

namespace {

constexpr const char* kLayers[] = {"UIRoot/Bottom", "UIRoot/Center", "UIRoot/Top"};
// Tips and flying coins lie over everything and catch nothing.
constexpr const char* kOverlay = "Window_Flying";
// The heartbeat notices a lost connection within 12 s; the rest is for what lies over the dialog.
constexpr double kSecondsToGetBack = 30;
constexpr double kSecondsBetweenTaps = 0.2;
constexpr double kSecondsToOpen = 0.6;
// A window that the hall opens, and whatever opens with it, goes again with its close button.
constexpr const char* kHallButtons[] = {
    "Window_Lobby/GameMenu/BtnShangCheng",
    "Window_Lobby/GameMenu/BtnRenWu",
    "Window_Lobby/GameMenu/BtnDuiHuan",
    "Window_Lobby/Activity/YouJian/YouJianBtn",
};

uint64_t NumberFrom(const char* variable, uint64_t otherwise) {
  const char* text = std::getenv(variable);
  return text && *text ? std::strtoull(text, nullptr, 10) : otherwise;
}

std::string LowerCase(std::string text) {
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The same exception with another number is the same kind.
std::string KindOf(const std::string& text) {
  std::string kind = text.substr(0, 160);
  std::ranges::replace_if(kind, [](unsigned char c) { return std::isdigit(c) != 0; }, '#');
  return kind;
}

std::vector<std::string> NamesOf(const std::vector<Engine::Node>& nodes) {
  std::vector<std::string> names;
  for (const Engine::Node node : nodes) {
    names.push_back(node.Name());
  }
  return names;
}

}  // namespace

AbuseSettings ReadAbuseSettings(int defaultCount) {
  return {NumberFrom("TAVREL_ABUSE_SEED", 1),
          static_cast<int>(NumberFrom("TAVREL_ABUSE_COUNT", defaultCount))};
}

AbuseTest::AbuseTest(int defaultCount)
    : GameTest({.seed = ReadAbuseSettings(defaultCount).seed}),
      settings(ReadAbuseSettings(defaultCount)),
      chance(settings.seed) {
  // Before anything can go wrong, so that a crash names its seed too.
  std::cout << "To repeat this run: TAVREL_ABUSE_SEED=" << settings.seed
            << " TAVREL_ABUSE_COUNT=" << settings.count << std::endl;
}

AbuseTest::~AbuseTest() {
  QuitClient();
  CollectExceptions();
  if (!exceptions.empty()) {
    std::cout << "Exceptions stopped and logged, by kind:\n";
    for (const auto& [kind, count] : exceptions) {
      std::cout << "  " << count << " × " << kind << '\n';
    }
  }
  std::cout << "Windows seen open: " << testing::PrintToString(windowsSeen) << '\n';
  if (HasFailure()) {
    std::cout << "Failed with TAVREL_ABUSE_SEED=" << settings.seed
              << " TAVREL_ABUSE_COUNT=" << settings.count << std::endl;
  }
}

void AbuseTest::CollectExceptions() {
  for (const std::string& text : TakeExceptions()) {
    ++exceptions[KindOf(text)];
  }
}

void AbuseTest::NoteWindows() {
  for (const Engine::Node window : OpenWindows()) {
    windowsSeen.insert(window.Name());
  }
  // The cave is a view of the lobby, not a window of its own.
  if (IsShown("GamePanel/Panel")) {
    windowsSeen.insert("the cave board");
  }
}

void AbuseTest::ButtonsBelow(Engine::Node node, std::vector<Engine::Node>& buttons) {
  for (const Engine::Node child : node.Children()) {
    if (child.IsActive()) {
      if (Engine::PressTargetOf(child) == child) {
        buttons.push_back(child);
      }
      ButtonsBelow(child, buttons);
    }
  }
}

std::vector<Engine::Node> AbuseTest::OpenWindows() {
  std::vector<Engine::Node> windows;
  for (const char* layer : kLayers) {
    for (const Engine::Node window : Engine::Node::FindInScene(layer).Children()) {
      if (window.IsActive() && window.Name() != kOverlay) {
        windows.push_back(window);
      }
    }
  }
  return windows;
}

void AbuseTest::ExpectAWorkingLobby() {
  SCOPED_TRACE(fmt::format("after the run of seed {}", settings.seed));
  if (Engine::Input::Get().IsPressed()) {
    Up();
  }
  try {
    ReturnToLogin();
    LogIn("veteran");
    ExpectHallButtonsWork();
  } catch (const Drive::DriverError& error) {
    ADD_FAILURE() << "The player cannot get back to a working lobby: " << error.what()
                  << "\nOpen windows: " << testing::PrintToString(NamesOf(OpenWindows()));
  }
  CollectExceptions();
}

// As a player would: by the dialogs that the loss brings up, and by closing, answering or playing
// whatever lies over them.
void AbuseTest::ReturnToLogin() {
  Server().DropConnections();
  for (double waited = 0; waited < kSecondsToGetBack; waited += kSecondsBetweenTaps) {
    // A panel of the login window, such as the phone's, may lie over the account field.
    if (IsShown("Window_Login") && DialogText().empty() && !IsShown("Window_Notice") &&
        !IsShown("HostPrompt") && TryToTap("Window_Login/userName")) {
      return;
    }
    const bool isAnswered =
        (IsShown("HostPrompt") && TryToTap("HostPrompt/Deny")) ||
        (!DialogText().empty() &&
         TryToTap(IsShown("Window_Popout/Popout") ? "Window_Popout/Popout/ON/ONButton"
                                                  : "Window_Popout/Message/ON/ONButton")) ||
        (IsShown("Window_Notice") && TryToTap("Window_Notice/BtnClose"));
    if (!isAnswered) {
      TapTheFrontWindow();
    }
    Wait(kSecondsBetweenTaps);
  }
  throw Drive::DriverError("no way back to the login window");
}

bool AbuseTest::TryToTap(std::string_view path) {
  try {
    Tap(path);
    return true;
  } catch (const Drive::DriverError&) {
    return false;
  }
}

// Its close button if it has one, and otherwise any of its buttons.
void AbuseTest::TapTheFrontWindow() {
  std::vector<Engine::Node> windows = OpenWindows();
  std::erase_if(windows, [](Engine::Node window) { return window.Name() == "Window_Popout"; });
  if (windows.empty()) {
    return;
  }
  std::vector<Engine::Node> buttons;
  ButtonsBelow(windows.back(), buttons);
  std::ranges::stable_partition(buttons, [](Engine::Node node) {
    return LowerCase(node.Name()).find("close") != std::string::npos;
  });
  if (!buttons.empty() && LowerCase(buttons.front().Name()).find("close") == std::string::npos) {
    std::ranges::shuffle(buttons, chance);
  }
  for (const Engine::Node button : buttons) {
    try {
      return Tap(button);
    } catch (const Drive::DriverError&) {
    }
  }
}

void AbuseTest::ExpectHallButtonsWork() {
  for (const char* button : kHallButtons) {
    SCOPED_TRACE(button);
    const std::vector<std::string> before = NamesOf(OpenWindows());
    Tap(button);
    Wait(kSecondsToOpen);
    std::vector<Engine::Node> opened = OpenWindows();
    std::erase_if(opened, [&](Engine::Node window) {
      return std::ranges::find(before, window.Name()) != before.end();
    });
    if (opened.empty()) {
      ADD_FAILURE() << "no window opened";
      continue;
    }
    std::vector<Engine::Node> buttons;
    ButtonsBelow(opened.back(), buttons);
    const auto close = std::ranges::find_if(buttons, [](Engine::Node node) {
      return LowerCase(node.Name()).find("close") != std::string::npos;
    });
    if (close == buttons.end()) {
      ADD_FAILURE() << opened.back().Name() << " has no close button";
      continue;
    }
    const std::string name = opened.back().Name();
    Tap(*close);
    Wait(kSecondsToOpen);
    EXPECT_THAT(NamesOf(OpenWindows()), testing::Not(testing::Contains(name)))
        << name << " did not close";
  }
}

}  // namespace Testing
