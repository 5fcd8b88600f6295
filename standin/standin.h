// The stand-in: every server that the client talks to, in one object on loopback.
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>

#include "standin/game/game_server.h"
#include "standin/http/http_server.h"

namespace Server {

std::time_t LocalNow();

struct StandinOptions {
  // The packer's output, which the file server hands out.
  std::filesystem::path package;
  // 0 takes a free port.
  uint16_t httpPort = 0;
  uint16_t gamePort = 0;
  // "IP:PORT" of another game server to send clients to.
  std::string realm;
  uint64_t seed = 1;
  // The date at the start: local time, in seconds since 1970.
  std::time_t date = LocalNow();
};

class Standin {
 public:
  // Throws when a port is in use.
  explicit Standin(StandinOptions startOptions);

  // Lets `seconds` of the server's time pass. Always called from the same thread; no HTTP route
  // runs meanwhile.
  void Poll(double seconds);

  // Seconds since the start.
  double Time() const { return game.Time(); }
  // "IP:PORT" at which clients are told to log in.
  std::string RealmAddress() const;
  GameServer& Game() { return game; }
  HttpServer& Http() { return http; }

 private:
  HttpAnswer AnswerGameConfig() const;

  StandinOptions options;
  std::recursive_mutex mutex;
  GameServer game;
  // Last, so that its threads have stopped before anything that a route uses is destroyed.
  HttpServer http;
};

}  // namespace Server
