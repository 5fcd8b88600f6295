// Taps at random whatever a player could tap, touches and drags anywhere, and meanwhile the
// connection drops and answers come late or never.
#include <functional>

#include "abuse_test.h"
#include "engine/geometry.h"
#include "engine/input/input.h"
#include "proto/messages.h"

namespace Testing {
namespace {

using Engine::Node;
using Engine::Vec2;

// Short enough for CI; TAVREL_ABUSE_COUNT asks for more.
constexpr int kActionsInCi = 3000;

// What the monkey types into a focused field: the accounts that mean something to the stand-in,
// and text that no field expects.
const std::vector<std::string> kTyping = {
    "veteran",
    "hero",
    "minor",
    "unverified",
    "ada",
    "",
    "0",
    "-1",
    "99999999999999999999",
    "张三",
    "110101200001011234",
    "\xff\xfe\x80",
    std::string(300, 'x'),
    "' OR 1=1 --",
};

// Each holds three calls bound to one request type, so that a type known only while compiling can
// be picked by its index at run time.
struct RequestChange {
  std::function<void(Server::GameServer&, double seconds)> delay;
  std::function<void(Server::GameServer&)> withhold;
  std::function<void(Server::GameServer&)> restore;
};

std::vector<RequestChange> EveryRequest() {
  std::vector<RequestChange> changes;
  Proto::ForEachClass([&]<class T>() {
    if constexpr (Proto::Implements<T, Proto::Role::IRequest>) {
      changes.push_back({
          [](Server::GameServer& server, double seconds) { server.Delay<T>(seconds); },
          [](Server::GameServer& server) { server.Withhold<T>(); },
          [](Server::GameServer& server) { server.Restore<T>(); },
      });
    }
  });
  return changes;
}

class Monkey : public AbuseTest {
 protected:
  Monkey() : AbuseTest(kActionsInCi), requests(EveryRequest()) {}

  // One roll from 0 to 99 picks the action, and the bounds are running totals: 55 in 100 tap a
  // button, 15 touch a point, 12 drag, 5 hold a touch for up to two seconds, 5 type and the last 8
  // only wait.
  void Act() {
    const int roll = Between(0, 99);
    if (roll < 55) {
      TapAButton();
    } else if (roll < 70) {
      Down(AnyPoint());
      Up();
    } else if (roll < 82) {
      Drag();
    } else if (roll < 87) {
      Down(AnyPoint());
      Wait(Between(1, 200) / 100.0);
      Up();
    } else if (roll < 92) {
      TypeSomething();
    } else {
      Wait(Between(1, 300) / 100.0);
    }
    Wait(Between(1, 30) / 100.0);
  }

  // Now and then, the network misbehaves.
  void Misbehave() {
    // Of 1000 rolls, 12 drop the connections, 30 delay a request, 10 withhold one, 48 restore one
    // and 900 do nothing. Restores outweigh new changes, 48 to 40, which keeps the list of changed
    // requests short.
    const int roll = Between(0, 999);
    if (roll < 12) {
      Server().DropConnections();
    } else if (roll < 42) {
      Change(Between(0, static_cast<int>(requests.size()) - 1))
          .delay(Server(), Between(5, 80) / 10.0);
    } else if (roll < 52) {
      Change(Between(0, static_cast<int>(requests.size()) - 1)).withhold(Server());
    } else if (roll < 100 && !changed.empty()) {
      const size_t which = static_cast<size_t>(Between(0, static_cast<int>(changed.size()) - 1));
      requests[changed[which]].restore(Server());
      // The list can name a request twice and only the picked entry goes, so a later restore may
      // repeat an earlier one.
      changed.erase(changed.begin() + static_cast<std::ptrdiff_t>(which));
    }
  }

  // Has to run before the lobby is checked, as a login request still withheld would get no answer
  // there.
  void RestoreEveryRequest() {
    for (const size_t which : changed) {
      requests[which].restore(Server());
    }
    changed.clear();
  }

 private:
  int Between(int lower, int upper) { return std::uniform_int_distribution(lower, upper)(chance); }

  Vec2 AnyPoint() {
    // The braces fix the order of the draws, x before y. As function arguments they could be drawn
    // in either order, and a seed would not give the same run with every compiler.
    return {static_cast<float>(Between(-374, 374)), static_cast<float>(Between(-666, 666))};
  }

  // Notes the index before handing the request out, so that no delay or withholding lacks an entry
  // to undo it by.
  RequestChange& Change(int which) {
    changed.push_back(static_cast<size_t>(which));
    return requests[static_cast<size_t>(which)];
  }

  // Those tapped least are likelier, so that the run gets further than the first screen.
  void TapAButton() {
    std::vector<Node> buttons;
    for (const Node root : Node::Roots()) {
      ButtonsBelow(root, buttons);
    }
    // A button that refuses the tap is struck off and the weights are made afresh, for six
    // attempts at most. After that, or without any button, a random point is touched instead.
    for (int attempt = 0; attempt < 6 && !buttons.empty(); ++attempt) {
      std::vector<double> weights;
      for (const Node button : buttons) {
        // A path not tapped yet counts 0 and weighs 1, and one tapped three times weighs 0.25: of
        // two such buttons, the first is picked four times in five.
        weights.push_back(1.0 / (1 + taps[button.Path()]));
      }
      const size_t pick =
          std::discrete_distribution<size_t>(weights.begin(), weights.end())(chance);
      // The tap may well destroy it.
      const std::string path = buttons[pick].Path();
      try {
        Tap(buttons[pick]);
        ++taps[path];
        return;
      } catch (const Drive::DriverError&) {
        buttons.erase(buttons.begin() + static_cast<std::ptrdiff_t>(pick));
      }
    }
    Down(AnyPoint());
    Up();
  }

  void Drag() {
    Vec2 point = AnyPoint();
    Down(point);
    for (int step = Between(1, 12); step > 0; --step) {
      point += Vec2{static_cast<float>(Between(-80, 80)), static_cast<float>(Between(-80, 80))};
      Move(point);
    }
    Up();
  }

  void TypeSomething() {
    if (Engine::Input::Get().Focus()) {
      Type(kTyping[static_cast<size_t>(Between(0, static_cast<int>(kTyping.size()) - 1))]);
    }
  }

  std::vector<RequestChange> requests;
  std::vector<size_t> changed;
  // Keyed by path, since a node can go with its window while its count has to outlast that.
  std::map<std::string, int> taps;
};

TEST_F(Monkey, RandomTapsOnAFailingNetworkLeaveAWorkingLobby) {
  for (int action = 0; action < settings.count; ++action) {
    Misbehave();
    Act();
    NoteWindows();
    if (action % 100 == 99) {
      CollectExceptions();
    }
  }
  RestoreEveryRequest();
  ExpectAWorkingLobby();
}

}  // namespace
}  // namespace Testing
