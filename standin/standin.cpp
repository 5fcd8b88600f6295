#include "standin/standin.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace Server {

Standin::Standin(StandinOptions startOptions)
    : options(std::move(startOptions)), http(options.httpPort, options.package, mutex) {
  http.Route("/Android/GameConfig.json", [this](const HttpRequest&) { return AnswerGameConfig(); });
}

void Standin::Poll(double seconds) {
  const std::lock_guard lock(mutex);
  time += seconds;
}

std::string Standin::RealmAddress() const {
  return options.realm.empty() ? "127.0.0.1:" + std::to_string(options.gamePort) : options.realm;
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
