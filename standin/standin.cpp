/*
 * Joins the game server and the HTTP server into one object under one mutex. HTTP workers take
 * that mutex for each request and Poll takes it for each step, so the two never run at once. The
 * game configuration is built anew per request from the package's file and the current addresses.
 */
#include "standin/standin.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "standin/features/features.h"

namespace Server {

namespace {

// The client's own setting, so that the two cannot disagree.
std::string ReadSignKey(const std::filesystem::path& package) {
  // Parsing without exceptions: a missing or malformed file yields a value that is not an object,
  // and so an empty key.
  const auto settings =
      nlohmann::json::parse(std::ifstream(package / "LocalSettings.json"), nullptr, false);
  return settings.is_object() ? settings.value("PaySignKey", "") : "";
}

GameOptions GameOptionsFrom(const StandinOptions& options) {
  const auto build = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
  return {.port = options.gamePort,
          .seed = options.seed,
          .date = options.date,
          .heads = build / "assets/Art/heads",
          .signKey = ReadSignKey(options.package)};
}

}  // namespace

std::time_t LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Shifted by the zone's offset, so that reading it as UTC gives local clock time: at UTC+2, 7200
  // is added and 12:00 UTC reads as 14:00.
  return now + local.tm_gmtoff;
}

// Members are built in the order of their declaration, so `game` receives a reference to an `http`
// that does not exist yet and must not use it while being constructed.
Standin::Standin(StandinOptions startOptions)
    : options(std::move(startOptions)),
      game(GameOptionsFrom(options), http),
      http(options.httpPort, options.package, mutex) {
  http.Route("/Android/GameConfig.json", [this](const HttpRequest&) { return AnswerGameConfig(); });
  AddAllFeatures(game);
}

void Standin::Poll(double seconds) {
  const std::lock_guard lock(mutex);
  game.Poll(seconds);
}

std::string Standin::RealmAddress() const {
  return options.realm.empty() ? game.Address(Door::Realm) : options.realm;
}

// The package's own record, with the addresses at which this server really listens.
HttpAnswer Standin::AnswerGameConfig() const {
  auto config = nlohmann::ordered_json::parse(std::ifstream(options.package / "GameConfig.json"));
  const std::string realm = RealmAddress();
  const size_t colon = realm.rfind(':');
  config["FileServerUrl"] = http.Url();
  config["ServerAddreesIP"] = realm.substr(0, colon);
  config["ServerAddreesPort"] = realm.substr(colon + 1);
  return {.body = config.dump()};
}

}  // namespace Server
