// What happens to a player, for the features that care: `server.When<Killed>(&CountKill)` hears
// what another feature tells with `server.Raise(player, Killed{...})`. Any struct can be an event.
#pragma once

#include <cstdint>

namespace Server {

struct Good;

// Has come through the gate. The client's windows are not listening yet.
struct LoggedIn {};
// Has joined the lobby room; from now on pushes are heard.
struct EnteredLobby {};
// The connection has ended, and the player's timers with it.
struct LoggedOut {};

enum class Payment { Money, Pearls };

// Raised before a good is paid for. A listener that objects throws a Refusal.
struct Ordering {
  const Good& good;
};

// The good's own gold and items have been granted.
struct Purchased {
  const Good& good;
  Payment payment;
};

// A shot in battle, or a dig or blow in the cave.
struct Shot {
  int64_t cost = 0;
  bool isDig = false;
};

// The last of the day's tasks has been collected.
struct DailyTasksCollected {};

// A plane or a monster.
struct Killed {
  int64_t gold = 0;
  bool isBoss = false;
};

}  // namespace Server
