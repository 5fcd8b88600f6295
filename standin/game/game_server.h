// The realm and the gate. It knows no rule of the game: features hang their handlers on it.
#pragma once

#include <ctime>
#include <deque>
#include <filesystem>

#include "standin/game/chance.h"
#include "standin/game/events.h"
#include "standin/game/handler.h"
#include "standin/game/player.h"

namespace Server {

class HttpServer;

struct GameOptions {
  // The realm's. 0 takes a free one, as the gate always does.
  uint16_t port = 0;
  uint64_t seed = 1;
  // The date at the start: local time, in seconds since 1970.
  std::time_t date = 0;
  // The folder of the pilots' pictures.
  std::filesystem::path heads;
  // What requests for the product list are signed with.
  std::string signKey;
};

class GameServer {
 public:
  // Only keeps `http`, for the features. Throws when the port is in use.
  GameServer(GameOptions startOptions, HttpServer& http);

  // Answers what has arrived, then lets `seconds` pass.
  void Poll(double seconds);

  const GameOptions& Options() const { return options; }
  std::string Address(Door door) const { return (door == Door::Realm ? realm : gate).Address(); }
  HttpServer& Http() { return http; }
  Chance& Luck() { return chance; }

  // --- Requests. ---

  // `function` takes the Player and, if it likes, the request. What it returns is the answer; it
  // may instead return nothing and push what it likes. To refuse, it throws a Refusal.
  template <class Request, class Function>
  void On(Function function) {
    Add(Request::kOpcode, ForPlayer<Request>(function));
  }

  // For a message that several features share: takes only the requests that `accepts`, which has
  // the same parameters, says yes to, and does so ahead of the handler without a condition.
  template <class Request, class Function, class Condition>
  void On(Function function, Condition accepts) {
    Handler handler = ForPlayer<Request>(function);
    handler.accepts = [accepts](Caller& caller, Proto::ByteView body) {
      return Detail::Invoke(accepts, *caller.player, Proto::Decode<Request>(body));
    };
    Add(Request::kOpcode, std::move(handler));
  }

  // For somebody who has not logged in. `function` takes the Caller and the request.
  template <class Request, class Function>
  void OnVisitor(Door door, Function function) {
    visitorHandlers[{door, Request::kOpcode}] = Detail::MakeHandler<Request>(function);
  }

  // --- Events (events.h). `function` takes the Player and, if it likes, the event. ---

  template <class Event, class Function>
  void When(Function function) {
    State<Listeners<Event>>().push_back([function](Player& player, const Event& event) {
      Detail::Invoke(function, player, event);
    });
  }

  template <class Event>
  void Raise(Player& player, const Event& event) {
    for (const auto& listener : State<Listeners<Event>>()) {
      listener(player, event);
    }
  }

  // A feature's own struct for what all players share. Its constructor may take the GameServer.
  template <class T>
  T& State() {
    return states.Get<T>(*this);
  }

  // --- Time. ---

  // Seconds since the start.
  double Time() const { return timers.Time(); }
  std::time_t Date() const { return options.date + static_cast<std::time_t>(Time()); }
  void SetDate(std::time_t date) { options.date += date - Date(); }
  // "2025-01-31 20:00:00", `secondsAhead` from now.
  std::string DateText(int64_t secondsAhead = 0) const;
  Timer After(double seconds, std::function<void(GameServer&)> action);
  Timer Every(double seconds, std::function<void(GameServer&)> action);

  // --- Players. ---

  // Opened on first use (accounts.h).
  Player& Account(const std::string& name);
  // Makes the connection the player's, and drops the one that they had.
  void Admit(Player& player, std::shared_ptr<Connection> connection);
  std::vector<Player*> OnlinePlayers();

  template <class Message>
  void Broadcast(const Message& message) {
    for (Player* player : OnlinePlayers()) {
      player->Push(message);
    }
  }

  // --- For tests. A change holds for a type of request until it is restored. ---

  // Who has logged in last. Throws when nobody has.
  Player& LastPlayer() const;

  // The request is recorded and has no effect.
  template <class Request>
  void Withhold() {
    changes[Request::kOpcode] = [](Caller&, const Proto::Bytes&) {};
  }

  template <class Request>
  void Delay(double seconds) {
    changes[Request::kOpcode] = [this, seconds](Caller& caller, const Proto::Bytes& packet) {
      After(seconds, [connection = caller.connection, packet](GameServer& server) {
        server.Answer(connection, packet);
      });
    };
  }

  template <class Request>
  void Refuse(const std::string& text, int32_t error = kRefused) {
    changes[Request::kOpcode] = [this, text, error](Caller& caller, const Proto::Bytes& packet) {
      const Handler* handler = HandlerFor(caller, packet);
      const auto refuse = handler ? handler->refuse : &Detail::Refuse<Request, void>;
      refuse(caller, ZoModel::Packet::BodyOf(packet), Refusal(text, error));
    };
  }

  // Sends `answer` in the place of the feature's own.
  template <class Request, class Message = Request>
  void Replace(Message answer) {
    changes[Request::kOpcode] = [answer](Caller& caller, const Proto::Bytes& packet) {
      Detail::Reply(caller, Proto::Decode<Request>(ZoModel::Packet::BodyOf(packet)), answer);
    };
  }

  template <class Request>
  void Restore() {
    changes.erase(Request::kOpcode);
  }

  // What has arrived since ForgetReceived, oldest first; only the latest few thousand are kept.
  template <class Request>
  std::vector<Request> Received() const {
    std::vector<Request> requests;
    for (const Proto::Bytes& packet : received) {
      if (ZoModel::Packet::OpcodeOf(packet) == Request::kOpcode) {
        requests.push_back(Proto::Decode<Request>(ZoModel::Packet::BodyOf(packet)));
      }
    }
    return requests;
  }

  std::vector<uint16_t> ReceivedOpcodes() const;
  void ForgetReceived() { received.clear(); }
  // Players and visitors alike.
  void DropConnections();
  size_t ConnectionCount() const { return connections.size(); }

 private:
  friend class Player;

  template <class Event>
  using Listeners = std::vector<std::function<void(Player&, const Event&)>>;

  template <class Request, class Function>
  static Handler ForPlayer(Function function) {
    return Detail::MakeHandler<Request>([function](Caller& caller, const Request& request) {
      return Detail::Invoke(function, *caller.player, request);
    });
  }

  void Add(uint16_t opcode, Handler handler);
  Timer StartTimer(double seconds, Timers::Action action);
  void Serve(const std::shared_ptr<Connection>& connection);
  void Answer(const std::shared_ptr<Connection>& connection, const Proto::Bytes& packet);
  Caller CallerOn(const std::shared_ptr<Connection>& connection);
  const Handler* HandlerFor(Caller& caller, const Proto::Bytes& packet) const;
  void PushChanges();
  void RemoveClosed();

  GameOptions options;
  HttpServer& http;
  Chance chance;
  Timers timers;
  Listener realm;
  Listener gate;
  std::vector<std::shared_ptr<Connection>> connections;
  std::map<uint16_t, std::deque<Handler>> handlers;
  std::map<std::pair<Door, uint16_t>, Handler> visitorHandlers;
  std::map<std::string, Player> players;
  Player* lastPlayer = nullptr;
  States states;
  std::map<uint16_t, std::function<void(Caller&, const Proto::Bytes&)>> changes;
  std::deque<Proto::Bytes> received;
};

}  // namespace Server
