// The ordinary planes: small ones in formation, and now and then a large one.

#include <span>

#include "standin/features/battle.h"
#include "standin/game/game_server.h"

namespace Server {

namespace {

constexpr double kSecondsBetweenWaves = 2.6;
constexpr double kSecondsBetweenHeavies = 6.5;

// A model's name begins with its level.
struct Class {
  std::span<const char* const> models;
  double speed;
  // Seconds between two in a file.
  double gap;
  // How many ranks of a formation it fills.
  int depth;
};

constexpr const char* kScoutModels[] = {"2", "2-1", "3", "4", "2", "2-1", "3", "5", "6"};
constexpr const char* kFighterModels[] = {"5", "6", "7", "8", "9", "10"};
constexpr const char* kBomberModels[] = {"12", "15", "18", "20", "25"};
constexpr const char* kGunshipModels[] = {"30", "40", "50", "60", "70", "80", "90"};
constexpr const char* kCapitalModels[] = {"100", "120", "150", "200", "250",
                                          "300", "480", "600", "800", "1000"};

constexpr Class kScouts{kScoutModels, 115, 0.52, 3};
constexpr Class kFighters{kFighterModels, 100, 0.75, 2};
constexpr Class kBombers{kBomberModels, 80, 1.25, 1};
constexpr Class kGunships{kGunshipModels, 62, 0, 1};
constexpr Class kCapitals{kCapitalModels, 48, 0, 1};
constexpr const Class* kWaveClasses[] = {&kScouts,   &kScouts,   &kScouts,
                                         &kFighters, &kFighters, &kBombers};

// Routes 1 to 5 are parallel lanes. Each of these has its mirror image at the next id.
constexpr int32_t kMiddleLane = 3;
constexpr int32_t kSweep = 6;
constexpr int32_t kWave = 12;
constexpr int32_t kArch = 16;
constexpr int32_t kWindingRoutes[] = {kSweep, 8, 10, kWave, 14, kArch};
constexpr int32_t kHeavyRoutes[] = {18, 20};

constexpr int32_t kLowestFreezeProofLevel = 480;
constexpr int32_t kFreezeProofId = 201;

class Wave {
 public:
  Wave(Player& player, const Class& kind)
      : luck(player.Game().Luck()), kind(kind), model(luck.Pick(kind.models)) {}

  // A V that points at the player.
  Wave& Wedge() {
    for (int wing = -2; wing <= 2; ++wing) {
      if (kind.depth > 1 || wing % 2 == 0) {
        Add(kMiddleLane + wing, std::abs(wing) * 0.7);
      }
    }
    return *this;
  }

  Wave& File(int32_t route, int count) {
    for (int place = 0; place < count; ++place) {
      Add(route, place);
    }
    return *this;
  }

  // Two files that cross, each through the other's gaps.
  Wave& Pincer(int32_t route) {
    for (int place = 0; place <= kind.depth; ++place) {
      Add(route, place);
      Add(route + 1, place + 0.5);
    }
    return *this;
  }

  Wave& AnyFormation() {
    const int32_t route = luck.Pick(kWindingRoutes);
    switch (luck.Between(0, 3)) {
      case 0:
        return Wedge();
      case 1:
        return Pincer(route);
      default:
        return File(route + luck.Between(0, 1), 2 * kind.depth + 1);
    }
  }

  std::vector<Flight> flights;

 private:
  void Add(int32_t route, double place) {
    const int32_t level = std::stoi(model);
    flights.push_back({.planeId = level >= kLowestFreezeProofLevel ? kFreezeProofId : 1,
                       .model = model,
                       .level = level,
                       .route = route,
                       .speed = kind.speed,
                       .delay = place * kind.gap});
  }

  Chance& luck;
  const Class& kind;
  std::string model;
};

void DealWave(Player& player) {
  if (!IsQuiet(player)) {
    Deal(player, Wave(player, *player.Game().Luck().Pick(kWaveClasses)).AnyFormation().flights);
  }
}

void DealHeavy(Player& player) {
  if (IsQuiet(player)) {
    return;
  }
  Chance& luck = player.Game().Luck();
  const int32_t pair = luck.Pick(kHeavyRoutes);
  const int32_t route = pair + luck.Between(0, 1);
  Deal(player, Wave(player, luck.Happens(0.35) ? kCapitals : kGunships).File(route, 1).flights);
}

// From three sides at once, so that the sky is busy by the time that the player sees it.
void DealOpening(Player& player) {
  Deal(player, Wave(player, kScouts).Wedge().flights);
  Deal(player, Wave(player, kScouts).Pincer(kArch).flights);
  Deal(player, Wave(player, kFighters).File(kWave, 4).flights);
}

void Begin(Player& player) {
  DealOpening(player);
  EveryInBattle(player, kSecondsBetweenWaves, &DealWave);
  EveryInBattle(player, kSecondsBetweenHeavies, &DealHeavy);
}

}  // namespace

void AddWaves(GameServer& server) {
  server.When<BattleBegan>(&Begin);
}

}  // namespace Server
