// An account: who it is, what it owns, what the features remember of it, and its connection.
#pragma once

#include "standin/catalogue/items.h"
#include "standin/game/connection.h"
#include "standin/game/states.h"
#include "standin/game/timers.h"

namespace Server {

class GameServer;

// How far along a player is when the server first meets them.
enum class Career { Newcomer, Regular, Veteran };

class Player {
 public:
  using Action = std::function<void(Player&)>;

  Player(GameServer& server, std::string account) : server(server), account(std::move(account)) {}
  Player(const Player&) = delete;

  GameServer& Game() const { return server; }
  const std::string& Account() const { return account; }

  // The name, picture, age and flags. The balances are Count's.
  User profile;
  Career career = Career::Regular;

  // A feature's own struct. It outlasts the connection; give it a constructor that takes the
  // Player when its first values depend on who this is.
  template <class T>
  T& State() {
    return states.Get<T>(*this);
  }

  // --- Currencies and the bag, by item id. The new totals, and the bag, are pushed by themselves
  // after the answer to the request that changed them. ---

  int64_t Count(int32_t itemId) const;
  void SetCount(int32_t itemId, int64_t count);
  void Grant(int32_t itemId, int64_t count);
  void Grant(const Stacks& rewards);
  // Throws a Refusal that names what is short, and then takes nothing.
  void Spend(int32_t itemId, int64_t count);
  void Spend(const Stacks& price);
  std::vector<ItemInfo> Bag() const;
  // For a message that has to follow the totals.
  void PushChanges();

  // --- The connection. ---

  bool IsOnline() const { return connection && connection->IsOpen(); }
  void Drop();

  // Does nothing while the player is offline.
  template <class Message>
  void Push(const Message& message) {
    if (IsOnline()) {
      connection->Send(message);
    }
  }

  // These end with the connection that they were started on.
  Timer After(double seconds, Action action);
  Timer Every(double seconds, Action action);

 private:
  friend class GameServer;

  Timer StartTimer(double seconds, Action action, bool repeats);

  GameServer& server;
  std::string account;
  States states;
  std::map<int32_t, int64_t> counts;
  // By how much each count has changed since it was last pushed.
  std::map<int32_t, int64_t> changes;
  std::shared_ptr<Connection> connection;
};

}  // namespace Server
