/*
 * Runs the whole server from Poll: it accepts connections, answers their packets, clears away
 * closed ones, advances the timers and flushes what was sent. A packet goes from Serve either to a
 * test's change or to Answer, which finds the handler by opcode, by door for visitors and by
 * condition for players. Changed balances are pushed after answers and timers alike. Players live
 * in a map whose entries never move, so pointers to them stay valid.
 */
#include "standin/game/game_server.h"

#include <fmt/chrono.h>

#include "standin/game/accounts.h"

namespace Server {

namespace Packet = ZoModel::Packet;

namespace {

constexpr size_t kPacketsKept = 4096;

void Report(const std::exception& error) {
  fmt::print(stderr, "stand-in: {}\n", error.what());
}

}  // namespace

// The members read options rather than startOptions, which has been moved from. This needs options
// to be declared ahead of them in the class.
GameServer::GameServer(GameOptions startOptions, HttpServer& http)
    : options(std::move(startOptions)),
      http(http),
      chance(options.seed),
      realm(options.port, Door::Realm),
      gate(0, Door::Gate) {}

void GameServer::Poll(double seconds) {
  for (const Listener* listener : {&realm, &gate}) {
    while (auto connection = listener->Accept()) {
      connections.push_back(std::move(connection));
    }
  }
  // A test or an HTTP route may have changed a balance since the last poll.
  PushChanges();
  for (const auto& connection : connections) {
    Serve(connection);
  }
  // Done before time advances, so that players whose connection has just ended are dropped before
  // timers run.
  RemoveClosed();
  timers.Advance(seconds);
  for (const auto& connection : connections) {
    // Comes last, so that answers and whatever the timers pushed leave in the same poll.
    connection->Flush();
  }
}

void GameServer::Serve(const std::shared_ptr<Connection>& connection) try {
  while (const std::optional<Proto::Bytes> packet = connection->NextPacket()) {
    // Packet 4,097 pushes out the oldest.
    if (received.size() == kPacketsKept) {
      received.pop_front();
    }
    // Recorded before any change applies, so even a withheld request shows up in Received.
    received.push_back(*packet);
    if (const auto change = changes.find(Packet::OpcodeOf(*packet)); change != changes.end()) {
      Caller caller = CallerOn(connection);
      change->second(caller, *packet);
    } else {
      Answer(connection, *packet);
    }
  }
} catch (const std::exception& error) {
  // Bytes that are no message, or a fault in a feature: either way the session cannot be trusted.
  Report(error);
  connection->Close();
}

void GameServer::Answer(const std::shared_ptr<Connection>& connection, const Proto::Bytes& packet) {
  Caller caller = CallerOn(connection);
  // A delayed packet may get here after its connection has closed; it is then ignored, as is one
  // without a handler.
  const Handler* handler = connection->IsOpen() ? HandlerFor(caller, packet) : nullptr;
  if (!handler) {
    return;
  }
  try {
    handler->answer(caller, Packet::BodyOf(packet));
  } catch (const Refusal& refusal) {
    // Only a Refusal becomes an answer. Other exceptions pass through to Serve, which closes the
    // connection, or to the timer that delayed the packet.
    handler->refuse(caller, Packet::BodyOf(packet), refusal);
  }
  PushChanges();
}

Caller GameServer::CallerOn(const std::shared_ptr<Connection>& connection) {
  for (auto& [name, player] : players) {
    if (player.connection == connection) {
      return {*this, connection, &player};
    }
  }
  // Nobody has logged in on this connection, so the caller has no player.
  return {*this, connection};
}

const Handler* GameServer::HandlerFor(Caller& caller, const Proto::Bytes& packet) const {
  const uint16_t opcode = Packet::OpcodeOf(packet);
  // Visitors are matched by door and opcode together. Once a player is admitted, these handlers no
  // longer apply to the connection.
  if (!caller.player) {
    const auto found = visitorHandlers.find({caller.connection->Entrance(), opcode});
    return found == visitorHandlers.end() ? nullptr : &found->second;
  }
  if (const auto found = handlers.find(opcode); found != handlers.end()) {
    // The first match wins, so the order kept by Add decides.
    for (const Handler& handler : found->second) {
      if (!handler.accepts || handler.accepts(caller, Packet::BodyOf(packet))) {
        return &handler;
      }
    }
  }
  return nullptr;
}

// Keeps conditional handlers in front, the newest first, and at most one unconditional handler at
// the back. Adding plain A, then conditional B and C, gives C, B, A.
void GameServer::Add(uint16_t opcode, Handler handler) {
  std::deque<Handler>& list = handlers[opcode];
  if (handler.accepts) {
    list.push_front(std::move(handler));
  } else if (list.empty() || list.back().accepts) {
    list.push_back(std::move(handler));
  } else {
    throw std::logic_error(fmt::format("two features answer every message {}", opcode));
  }
}

void GameServer::PushChanges() {
  for (auto& [name, player] : players) {
    player.PushChanges();
  }
}

void GameServer::RemoveClosed() {
  for (auto& [name, player] : players) {
    if (!player.IsOnline()) {
      // Runs on every poll for each player who is offline, so Drop has to bear being repeated.
      player.Drop();
    }
  }
  std::erase_if(connections, [](const auto& connection) { return !connection->IsOpen(); });
}

std::string GameServer::DateText(int64_t secondsAhead) const {
  // Date already counts in local time, so gmtime is used to format it without shifting the zone
  // again.
  return fmt::format("{:%Y-%m-%d %H:%M:%S}", fmt::gmtime(Date() + secondsAhead));
}

Timer GameServer::After(double seconds, std::function<void(GameServer&)> action) {
  return StartTimer(seconds, [this, action = std::move(action)] {
    action(*this);
    // False ends the timer after one run; Every returns true to go on.
    return false;
  });
}

Timer GameServer::Every(double seconds, std::function<void(GameServer&)> action) {
  return StartTimer(seconds, [this, action = std::move(action)] {
    action(*this);
    return true;
  });
}

Timer GameServer::StartTimer(double seconds, Timers::Action action) {
  return timers.Start(seconds, [this, action = std::move(action)] {
    try {
      const bool repeats = action();
      PushChanges();
      return repeats;
    } catch (const std::exception& error) {
      Report(error);
      // A throwing action ends its timer, even a repeating one, but not the server.
      return false;
    }
  });
}

Player& GameServer::Account(const std::string& name) {
  // Builds a player only if the name is new, so OpenAccount hands out its belongings once per
  // name.
  const auto [entry, isNew] = players.try_emplace(name, *this, name);
  if (isNew) {
    OpenAccount(entry->second);
  }
  return entry->second;
}

void GameServer::Admit(Player& player, std::shared_ptr<Connection> connection) {
  // Must come before the new connection is stored, as it is the old one that has to go.
  player.Drop();
  // The user record will carry whatever changed while they were away.
  player.changes.clear();
  player.connection = std::move(connection);
  lastPlayer = &player;
  // Raised last, so that listeners find the new connection and LastPlayer already in place.
  Raise(player, LoggedIn{});
}

std::vector<Player*> GameServer::OnlinePlayers() {
  // A separate list, in order of account name, that does not change if somebody leaves while a
  // caller walks through it.
  std::vector<Player*> online;
  for (auto& [name, player] : players) {
    if (player.IsOnline()) {
      online.push_back(&player);
    }
  }
  return online;
}

Player& GameServer::LastPlayer() const {
  if (!lastPlayer) {
    throw std::logic_error("nobody has logged in");
  }
  return *lastPlayer;
}

std::vector<uint16_t> GameServer::ReceivedOpcodes() const {
  std::vector<uint16_t> opcodes;
  opcodes.reserve(received.size());
  for (const Proto::Bytes& packet : received) {
    opcodes.push_back(Packet::OpcodeOf(packet));
  }
  return opcodes;
}

void GameServer::DropConnections() {
  for (const auto& connection : connections) {
    connection->Close();
  }
  // Clears up at once, so that ConnectionCount is 0 without waiting for the next poll.
  RemoveClosed();
}

}  // namespace Server
