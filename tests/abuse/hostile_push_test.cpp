// Pushes every message that the client knows, empty, extreme and random, on each screen.
#include "abuse_test.h"
#include "battle/model/map_helper.h"
#include "hostile_fields.h"
#include "proto/messages.h"

namespace Testing {
namespace {

using Engine::Node;

// Short enough for CI; TAVREL_ABUSE_COUNT asks for more.
constexpr int kMessagesInCi = 4000;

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

constexpr Screen kScreens[] = {Screen::Login, Screen::Hall,   Screen::HallWindow,
                               Screen::Cave,  Screen::Battle, Screen::BattleWindow};

class HostilePushes : public AbuseTest {
 protected:
  HostilePushes() : AbuseTest(kMessagesInCi), pushers(EveryMessage()) {}

  void GoTo(Screen screen) {
    switch (screen) {
      case Screen::Login:
        return;  // pushed to while the login goes on
      case Screen::Hall:
        return;
      case Screen::HallWindow:
        return TapAnyButtonOf("Window_Lobby");
      case Screen::Cave:
        TapAndWait("GameMenu/BtnLiLian");
        Tap("StagePanel/Stage1");
        return Wait(kSecondsToLoad);
      case Screen::Battle:
        ZoHotfix::MapHelper::EnterBattle(1);
        return Wait(kSecondsToLoad);
      case Screen::BattleWindow:
        ZoHotfix::MapHelper::EnterBattle(1);
        Wait(kSecondsToLoad);
        return TapAnyButtonOf("Window_Game");
    }
  }

  void LogInWhilePushing(int messages) {
    DismissNotice();
    TypeInto("Window_Login/userName", "veteran");
    Tap("Window_Login/btnLogin");
    ASSERT_TRUE(WaitUntil([this] { return IsOnline(); })) << "the gate never admitted the player";
    Push(messages);
  }

  // A batch at a time, with a frame or a few between, until `messages` are out.
  void Push(int messages) {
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
    // What a push has knocked offline still owes its share to the next screen.
    left += messages;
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

  void TapAnyButtonOf(std::string_view window) {
    std::vector<Node> buttons;
    ButtonsBelow(Find(window), buttons);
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

  std::vector<Pusher> pushers;

 public:
  int left = 0;
};

TEST_F(HostilePushes, OnEveryScreenLeaveAWorkingLobby) {
  const int share = settings.count / static_cast<int>(std::size(kScreens));
  for (const Screen screen : kScreens) {
    SCOPED_TRACE(static_cast<int>(screen));
    const int messages = share + std::exchange(left, 0);
    if (screen == Screen::Login) {
      LogInWhilePushing(messages);
    } else {
      GoTo(screen);
      NoteWindows();
      Push(messages);
    }
    std::cout << "Screen " << static_cast<int>(screen) << ": pushed " << messages - left << " of "
              << messages << std::endl;
    ExpectAWorkingLobby();
    if (HasFailure()) {
      return;
    }
  }
}

}  // namespace
}  // namespace Testing
