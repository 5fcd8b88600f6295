// Pushes every message that the client knows, empty, extreme and random, on each screen.
#include "abuse_test.h"
#include "battle/model/map_helper.h"
#include "hostile_fields.h"
#include "proto/messages.h"

namespace Testing {
namespace {

using Engine::Node;

// Short enough for CI; TAVREL_ABUSE_COUNT asks for more.
constexpr int kMessagesInCi = 5000;
// On the screens of windows, a new one is opened after each of these.
constexpr int kMessagesPerWindow = 40;

using Pusher = void (*)(Server::Player&, std::mt19937_64&, Hostility);

// Every message of the schema, whether the server pushes it, answers with it or receives it: a
// hostile server can send any.
std::vector<Pusher> EveryMessage() {
  std::vector<Pusher> pushers;
  Proto::ForEachClass([&]<class T>() {
    if constexpr (Proto::Implements<T, Proto::Role::IMessage>) {
      pushers.push_back([](Server::Player& player, std::mt19937_64& chance, Hostility hostility) {
        player.Push(HostileFields(chance, hostility).Make<T>());
      });
    }
  });
  return pushers;
}

enum class Screen { Login, Hall, HallWindow, Cave, Battle, BattleWindow };

struct Visit {
  Screen screen;
  const char* name;
  // The case's name.
  const char* id;
};

// What the case's line in the test list says of it.
[[maybe_unused]] void PrintTo(const Visit& visit, std::ostream* out) {
  *out << visit.name;
}

constexpr Visit kScreens[] = {
    {Screen::Login, "the login", "Login"},
    {Screen::Hall, "the hall", "Hall"},
    {Screen::HallWindow, "a window of the hall", "HallWindow"},
    {Screen::Cave, "the cave board", "Cave"},
    {Screen::Battle, "the battle", "Battle"},
    {Screen::BattleWindow, "a window of the battle", "BattleWindow"},
};

// One case a screen, each from a fresh start, so that a busy machine runs them side by side.
class HostilePushes : public AbuseTest, public testing::WithParamInterface<Visit> {
 protected:
  HostilePushes() : AbuseTest(kMessagesInCi), pushers(EveryMessage()) {}

  // From the login window; every screen but the login's is reached by the veteran's lobby.
  void GoTo(Screen screen) {
    if (screen != Screen::Login) {
      LogIn("veteran");
    }
    switch (screen) {
      case Screen::Login:
        return StartLoggingIn();
      case Screen::Hall:
        return;
      case Screen::HallWindow:
        return TapAnyButtonOf(Find("Window_Lobby"));
      case Screen::Cave:
        TapPastDialogs("GameMenu/BtnLiLian");
        Wait(kSecondsToLoad);
        // A cave left unfinished is offered first, and taking it goes straight to its board.
        DialogText().empty() ? Tap("StagePanel/Stage1") : Confirm();
        return Wait(kSecondsToLoad);
      case Screen::Battle:
        ZoHotfix::MapHelper::EnterBattle(1);
        return Wait(kSecondsToLoad);
      case Screen::BattleWindow:
        ZoHotfix::MapHelper::EnterBattle(1);
        Wait(kSecondsToLoad);
        return TapAnyButtonOf(Find("Window_Game"));
    }
  }

  // Pushes begin as soon as the gate has admitted the player, while the login goes on.
  void StartLoggingIn() {
    DismissNotice();
    TypeInto("Window_Login/userName", "veteran");
    Tap("Window_Login/btnLogin");
    if (!WaitUntil([this] { return IsOnline(); })) {
      throw Drive::DriverError("the gate never admitted the player");
    }
  }

  // A batch at a time, with a frame or a few between, until `messages` are out. Returns how many
  // were not, because a push knocked the client offline.
  int Push(int messages) {
    while (messages > 0 && IsOnline()) {
      for (int batch = std::min(messages, Roll(4) + 1); batch > 0; --batch, --messages) {
        const int roll = Roll(20);
        const Hostility hostility = roll < 3   ? Hostility::Empty
                                    : roll < 9 ? Hostility::Extreme
                                               : Hostility::Random;
        pushers[static_cast<size_t>(Roll(static_cast<int>(pushers.size())))](Me(), chance,
                                                                             hostility);
      }
      Wait((Roll(8) + 1) * Drive::Driver::kFrameSeconds);
      CollectExceptions();
      NoteWindows();
    }
    return messages;
  }

  // What an earlier push has left to say is answered first, as a player would.
  void TapPastDialogs(std::string_view path) {
    if (!DialogText().empty()) {
      std::cout << "Answered: " << DialogText() << std::endl;
      Confirm();
    }
    Tap(path);
  }

  // Tries its buttons in a random order until one takes the tap.
  void TapAnyButtonOf(Node window) {
    std::vector<Node> buttons;
    ButtonsBelow(window, buttons);
    while (!buttons.empty()) {
      const size_t pick = static_cast<size_t>(Roll(static_cast<int>(buttons.size())));
      try {
        Tap(buttons[pick]);
        return Wait(kSecondsToLoad);
      } catch (const Drive::DriverError&) {
        buttons.erase(buttons.begin() + static_cast<std::ptrdiff_t>(pick));
      }
    }
  }

 private:
  static constexpr double kSecondsToLoad = 2;

  bool IsOnline() {
    try {
      return Me().IsOnline();
    } catch (const std::exception&) {
      return false;
    }
  }

  int Roll(int sides) { return std::uniform_int_distribution(0, sides - 1)(chance); }

  std::vector<Pusher> pushers;
};

// Each screen gets its share of the run's messages. What a push keeps from going out, by knocking
// the client offline, is not pushed.
TEST_P(HostilePushes, LeaveAWorkingLobby) {
  const auto& [screen, name, id] = GetParam();
  const int64_t screens = std::ssize(kScreens);
  const int64_t visit = std::find_if(std::begin(kScreens), std::end(kScreens),
                                     [&](const Visit& each) { return each.screen == screen; }) -
                        std::begin(kScreens);
  const int messages =
      static_cast<int>(settings.count * (visit + 1) / screens - settings.count * visit / screens);
  GoTo(screen);
  NoteWindows();
  int left = messages;
  while (left > 0) {
    const int pushed = std::min(left, kMessagesPerWindow);
    const int kept = Push(pushed);
    left -= pushed - kept;
    if (kept > 0) {
      break;
    }
    // Another window, opened from the one in front, gets the next of them.
    if (screen == Screen::HallWindow || screen == Screen::BattleWindow) {
      TapAnyButtonOf(OpenWindows().back());
      NoteWindows();
    }
  }
  std::cout << "On " << name << ": pushed " << messages - left << " of " << messages << std::endl;
  ExpectAWorkingLobby();
}

INSTANTIATE_TEST_SUITE_P(OnEachScreen, HostilePushes, testing::ValuesIn(kScreens),
                         [](const testing::TestParamInfo<Visit>& visit) {
                           return std::string(visit.param.id);
                         });

}  // namespace
}  // namespace Testing
