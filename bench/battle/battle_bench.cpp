// What the real client costs in battle, in time and in memory. The stand-in runs in the same
// process, and its share is in every figure.
#include <unistd.h>

#include <chrono>
#include <fstream>

#include "battle/field/fire_component.h"
#include "battle/field/plane_component.h"
#include "battle/field/player_component.h"
#include "battle/field/targets.h"
#include "battle/model/map_helper.h"
#include "core/bus/bus.h"
#include "drive/game/headless_game.h"
#include "engine/draw/painter.h"
#include "engine/frame.h"
#include "engine/random.h"
#include "standin/features/battle.h"
#include "support/device.h"
#include "support/ratio.h"
#include "ui/services/effect_component.h"

namespace ZoHotfix {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;
constexpr int kTargets = 300;
// TopUp fills the field to one short of this, and Hit fires one more inside the timed part of the
// frame.
constexpr int kBullets = 30;
// A threshold and not a cap: TopUp shows four more whenever the count is below it, so 149 can
// become 153.
constexpr int kEffects = 150;
// Leaves time for the crowd to build up: TopUp deals at most a twentieth of it every sixth frame,
// so a full crowd takes at least 20 lots, or about 115 of these frames.
constexpr int kWarmUpFrames = 600;
constexpr int kTimedFrames = 600;
constexpr int kDrawnFrames = 30;

// Each as often as its pool has hundreds of clones: room for 2,200 without a reclaim.
constexpr const char* kModels[] = {"2", "2-1", "3", "4", "5", "6", "7",   "8", "2", "2-1", "3",
                                   "4", "5",   "6", "7", "9", "2", "2-1", "3", "4", "5",   "10"};
constexpr int kMostTargets = 2'000;

// Goes from the start of the client into a battle in its constructor, so whatever derives from it
// or holds it begins on the field. The log sink drops its lines.
class BattleGame : public Drive::HeadlessGame {
 public:
  BattleGame() : HeadlessGame({.log = [](LogLevel, std::string_view) {}}) {
    StartClient(Drive::Boot::Quick);
    WaitUntilRunning();
    Wait(1);
    Tap("Window_Notice/BtnClose");
    Tap("Window_Login/userName");
    Type("veteran");
    Tap("Window_Login/btnLogin");
    Wait(5);
    // Entered by a direct call, with no taps through the lobby.
    MapHelper::EnterBattle(1);
    Wait(2);
  }

  Server::Player& Me() { return Standin().Game().LastPlayer(); }
};

// Each child of `holder` must have a NodePool, as the result of Get is used unchecked.
int CountShown(Node holder) {
  int count = 0;
  for (const Node pool : holder.Children()) {
    count += pool.Get<NodePool>()->CountOut();
  }
  return count;
}

// Keeps the field at a given crowd, with a hit in every frame.
class CrowdedGame : public BattleGame {
 public:
  explicit CrowdedGame(int targets) : targets(targets), muzzle(Node::Create("Muzzle")) {
    // Set before the warm-up, as TimeQuietFrames sets it for its empty sky, so that the crowd is
    // what TopUp deals.
    Me().State<Server::Battle>().quietUntil = 1e9;
    Run(kWarmUpFrames, [] {});
  }

  // The mean time of a frame and `after`, which counts the frames that do more than most.
  double Run(int frames, const std::function<void()>& after) {
    std::chrono::duration<double> time{};
    for (int frame = 0; frame < frames; ++frame) {
      // Kept off the clock, which covers only Hit, the frame and `after`. The count restarts at 0
      // in each run, so a run's first frame may deal.
      TopUp(frame);
      const auto start = std::chrono::steady_clock::now();
      Hit();
      RunFrame(kFrameSeconds);
      after();
      time += std::chrono::steady_clock::now() - start;
    }
    return time.count() / frames;
  }

  static int CountTargets() {
    return static_cast<int>(PlaneComponent::Instance()->LiveTargets().Count());
  }
  static int CountEffects() { return CountShown(EffectComponent::Instance()->ViewObject); }

 private:
  void TopUp(int frame) {
    // Often enough to replace the fallen, and seldom enough for the last lot to have entered.
    if (frame % 6 == 0) {
      std::vector<Server::Flight> flights;
      // Deals only what is missing, and at most a twentieth of the crowd at once: for 300 targets
      // with 290 alive, 10 flights; with 200 alive, 15 and not 100.
      for (int i = CountTargets(); i < targets && std::ssize(flights) < targets / 20; ++i) {
        // `dealt` carries on from lot to lot, so the models keep the proportions of kModels: "2"
        // comes three times in every 22.
        const char* model = kModels[dealt++ % std::size(kModels)];
        // stoi stops at the first character that is no digit, so model "2-1" gets level 2. The
        // upper bound of Range is exclusive, as the index into `all` below needs, so the routes
        // are 1 to 17.
        flights.push_back(
            {.model = model, .level = std::stoi(model), .route = Random::Range(1, 18)});
      }
      Server::Deal(Me(), flights);
    }
    // Beside the field, where they are tested against every target and hit none.
    muzzle.SetWorldPosition({9, 0});
    // Ends only because Fire adds to BulletObjects.
    while (std::ssize(FireComponent::Instance()->BulletObjects) < kBullets - 1) {
      FireComponent::Instance()->Fire(0, muzzle, false);
    }
    if (CountEffects() < kEffects) {
      constexpr const char* kMore[] = {"baozha", "jinbibaozha", "wang1001", "xiaobossjinbi"};
      for (const char* effect : kMore) {
        EffectFactory::ShowEffect(effect, {static_cast<float>(Random::Range(-3, 4)), 3},
                                  "animation", 1.1);
      }
    }
    // Leaves the muzzle 0.6 below a random live target for the shot that Hit fires next. With no
    // target alive it stays beside the field, and that shot hits nothing.
    if (const auto all = PlaneComponent::Instance()->LiveTargets().All(); !all.empty()) {
      const Vec2 aim = all[Random::Range(0, static_cast<int>(all.size()))]->Position();
      muzzle.SetWorldPosition(aim - Vec2{0, 0.6f});
    }
  }

  // Fires under the player's own id, where TopUp's filling shots use 0. Relies on TopUp having
  // just placed the muzzle.
  void Hit() { FireComponent::Instance()->Fire(Me().profile.UserId, muzzle, false); }

  int targets;
  size_t dealt = 0;
  Node muzzle;
};

// Only labels the result: a benchmark over its limit still completes.
void Judge(benchmark::State& state, bool isWithin) {
  state.SetLabel(isWithin ? "within the limit" : "OVER THE LIMIT");
}

// The second number in statm is the resident size in pages, and the result is in megabytes of 1e6
// bytes: 25,000 pages of 4,096 bytes give 102.4. It is 0 if the file cannot be read.
double ResidentMegabytes() {
  double size = 0;
  double resident = 0;
  std::ifstream("/proc/self/statm") >> size >> resident;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

void HalfAnHourOfAutomaticFire(benchmark::State& state) {
  for (auto _ : state) {
    BattleGame game;
    Painter painter;
    // Plays on from where the last call stopped, a second at a time, so play(5) and then play(25)
    // end at 30 minutes.
    const auto play = [&](int minutes) {
      for (int second = 0; second < minutes * 60; ++second) {
        // Bonus games switch it off, and painting loads the pictures and glyphs.
        Publish(Msg::AutoAttackChange, true);
        PlayerComponent::Instance()->PlayerObj.SetWorldPosition(
            {3 * std::sin(static_cast<float>(second)), -3});
        game.Wait(1);
        painter.PaintScene();
      }
      return ResidentMegabytes();
    };
    // What is loaded in the first five minutes is in both readings, so their difference shows only
    // later growth: 180 and then 184 MB pass, 180 and then 186 do not.
    const double early = play(5);
    const double late = play(25);
    state.counters["after_5_min_MB"] = early;
    state.counters["after_30_min_MB"] = late;
    state.counters["planes_dealt"] =
        static_cast<double>(game.Me().State<Server::Battle>().targetsDealt);
    Judge(state, late < 200 && late - early < 5);
  }
}

// The try spans the whole body, so a runtime_error, from the device or from a game, skips this
// benchmark with its message and lets the others run.
void CrowdedFrameAgainstDrawingIt(benchmark::State& state) try {
  const Bench::Device device;
  for (auto _ : state) {
    CrowdedGame game(kTargets);
    // Drops the hits of the warm-up, which ran in the constructor, so that those counted below
    // belong to the timed frames.
    game.Standin().Game().ForgetReceived();
    const double frame = game.Run(kTimedFrames, [] {});
    const size_t hits = game.Standin().Game().Received<Actor_AttackMonster>().size();

    Painter painter;
    SdlRenderer renderer(device.Get());
    const double painting = Bench::SecondsPerCall(kDrawnFrames, [&] { painter.PaintScene(); });
    // Includes building the draw list again, so it is the whole cost of drawing and not what comes
    // on top of `painting`.
    const double drawing = Bench::SecondsPerCall(kDrawnFrames, [&] {
      renderer.Render(painter.PaintScene());
      device.Finish();
    });
    state.counters["targets"] = CrowdedGame::CountTargets();
    state.counters["effects"] = CrowdedGame::CountEffects();
    state.counters["hits_per_s"] = static_cast<double>(hits) / (kTimedFrames * kFrameSeconds);
    state.counters["frame_us"] = frame * 1e6;
    state.counters["draw_list_us"] = painting * 1e6;
    state.counters["drawing_us"] = drawing * 1e6;
    // Both must hold: if drawing takes 2.4 ms, the frame must stay below 0.8 ms, and however slow
    // the drawing is, below 1 ms.
    Judge(state, frame < 1e-3 && frame < drawing / 3);
  }
} catch (const std::runtime_error& error) {
  state.SkipWithError(error.what());
}

void TenTimesTheTargets(benchmark::State& state) {
  const auto trial = [](int targets) {
    // Captures the number by value, as the returned function outlives this call. Each trial builds
    // its own game, whose warm-up is not in the time that Run returns.
    return [targets] { return CrowdedGame(targets).Run(kTimedFrames, [] {}); };
  };
  // Compares 2,000 targets with 200: a cost in proportion to the targets would give a ratio of 10,
  // and one that grew with their square 100.
  Bench::ReportRatio(state, trial(kMostTargets), trial(kMostTargets / 10), 12);
}

// An empty sky, where the clones' cost would stand out most.
double TimeQuietFrames(bool keepsClones) {
  BattleGame game;
  game.Me().State<Server::Battle>().quietUntil = 1e9;
  game.Wait(20);
  for (const Node pool : PlaneComponent::Instance()->ViewObject.Children()) {
    // TryGet, as a child here need not be a pool. Only what lies under "Idle" is destroyed.
    if (!keepsClones && pool.TryGet<NodePool>()) {
      pool.Find("Idle").DestroyChildren();
    }
  }
  Painter painter;
  return Bench::SecondsPerCall(kTimedFrames, [&] {
    RunFrame(kFrameSeconds);
    painter.PaintScene();
  });
}

void PreloadedClonesAgainstNone(benchmark::State& state) {
  Bench::ReportRatio(
      state, [] { return TimeQuietFrames(true); }, [] { return TimeQuietFrames(false); }, 1.05);
}

// The first, as the process's memory never shrinks again.
BENCHMARK(HalfAnHourOfAutomaticFire)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(CrowdedFrameAgainstDrawingIt)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(TenTimesTheTargets)->Iterations(5)->Unit(benchmark::kSecond);
BENCHMARK(PreloadedClonesAgainstNone)->Iterations(15)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace ZoHotfix

BENCHMARK_MAIN();
