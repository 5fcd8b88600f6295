// How long the client keeps a player waiting outside a battle: from a second start to the login
// screen, opening each window, and a frame of the idle lobby. The client runs headless on the
// virtual clock, so the loading screen's pause and the other deliberate waits cost no time here,
// and whatever time is measured is work. Each frame is also painted: that loads the pictures and
// glyphs, though it hands nothing to a GPU.
#include <algorithm>
#include <chrono>
#include <limits>
#include <map>

#include <benchmark/benchmark.h>

#include "drive/game/headless_game.h"
#include "engine/draw/painter.h"
#include "engine/frame.h"
#include "engine/web/web.h"
#include "proto/game/player.h"
#include "standin/game/game_server.h"
#include "support/cpu_time.h"
#include "ui/window/open.h"
#include "ui/window/ui_manager.h"

namespace ZoHotfix {
namespace {

constexpr double kStartLimitSeconds = 0.3;
constexpr double kFrameSeconds = 1.0 / 60;
constexpr double kLobbyLimitSeconds = 0.2e-3;
constexpr double kMilliseconds = 1e3;
constexpr double kMicroseconds = 1e6;
// The lobby asks for its data a second after joining its room.
constexpr double kSecondsForLobbyData = 1.3;
constexpr double kSecondsToSettle = 0.5;
constexpr int kLobbyRounds = 5;
constexpr int kFramesARound = 300;
constexpr int kFramesToLogin = 1000;

void Judge(benchmark::State& state, bool isWithin, const std::string& more = "") {
  state.SetLabel((isWithin ? "within the limit" : "OVER THE LIMIT") + more);
}

class Client : public Drive::HeadlessGame {
 public:
  Client() : HeadlessGame({.log = [](LogLevel, std::string_view) {}}) {}

  bool IsAtLogin() const { return IsShown("Window_Login"); }

  // `frame` runs one frame.
  void LogIn(const std::function<void()>& frame) {
    if (IsShown("Window_Notice")) {
      Tap("Window_Notice/BtnClose");
    }
    Tap("Window_Login/userName");
    Type("veteran");
    Tap("Window_Login/btnLogin");
    RunFor(frame, 10, [&] { return IsShown("Window_Lobby"); });
    // The lobby loads the rest of its windows meanwhile.
    RunFor(frame, kSecondsForLobbyData);
  }
  void LogIn() {
    LogIn([this] { Frame(); });
  }

  Server::Player& Me() { return Standin().Game().LastPlayer(); }

 private:
  static void RunFor(
      const std::function<void()>& frame, double seconds,
      const std::function<bool()>& done = [] { return false; }) {
    for (double left = seconds; left > 0 && !done(); left -= Drive::Driver::kFrameSeconds) {
      frame();
    }
  }
};

// --- From a second start to the login screen ---

// The fastest of the iterations, as the machine's load can only slow them.
void SecondStartToLogin(benchmark::State& state) {
  double fastestWall = std::numeric_limits<double>::infinity();
  double fastestProcess = fastestWall;
  double fastestThread = fastestWall;
  for (auto _ : state) {
    Client client;
    // The first start copies the packaged files into the writable folder.
    client.StartClient(Drive::Boot::Full);
    client.WaitUntil([&] { return client.IsAtLogin(); }, 30);
    client.QuitClient();

    Painter painter;
    const auto wallStart = std::chrono::steady_clock::now();
    const double threadStart = Bench::ThreadSeconds();
    const double processStart = Bench::ProcessSeconds();
    client.StartClient(Drive::Boot::Full);
    const bool isAtLogin = client.WaitUntil(
        [&] {
          painter.PaintScene();
          return client.IsAtLogin();
        },
        30);
    const double thread = Bench::ThreadSeconds() - threadStart;
    const double process = Bench::ProcessSeconds() - processStart;
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
    if (!isAtLogin) {
      state.SkipWithError("the login screen did not open");
      return;
    }
    fastestWall = std::min(fastestWall, wall.count());
    fastestProcess = std::min(fastestProcess, process);
    fastestThread = std::min(fastestThread, thread);
  }
  state.counters["wall_s"] = fastestWall;
  state.counters["cpu_s"] = fastestProcess;
  state.counters["main_thread_cpu_s"] = fastestThread;
  state.counters["limit_s"] = kStartLimitSeconds;
  Judge(state, fastestProcess < kStartLimitSeconds);
}

// --- Opening every window ---

struct Opening {
  std::string path;
  // The frame in which it was loaded or opened first, and one in which it opened again.
  double first = std::numeric_limits<double>::infinity();
  double again = std::numeric_limits<double>::infinity();
};

std::vector<WinEnum> RegisteredWindows() {
  std::vector<WinEnum> ids;
  for (const auto& row : UIManager::Inst()->GetAllClassDatas()) {
    ids.push_back(static_cast<WinEnum>(row.Attribute.IntTag));
  }
  return ids;
}

bool IsLoaded(WinEnum id) {
  return static_cast<bool>(UIManager::Inst()->GetWindow(id));
}

bool IsOpen(WinEnum id) {
  const Ref<AWindow> window = UIManager::Inst()->GetWindow(id);
  return window && window->IsOpen();
}

// One frame, painted, in seconds on the wall, as the pictures that it shows first are decoded on
// several threads. The wait for the file server's transfers is left out: it is no work of the
// client's.
double TimeFrame(Painter& painter, const std::function<void()>& before = [] {}) {
  Web::Settle();
  const double start = Bench::WallSeconds();
  before();
  RunFrame(Drive::Driver::kFrameSeconds);
  painter.PaintScene();
  return Bench::WallSeconds() - start;
}

void CloseAllBut(const std::vector<WinEnum>& kept) {
  for (const WinEnum id : RegisteredWindows()) {
    if (IsOpen(id) && std::ranges::find(kept, id) == kept.end()) {
      Guarded([id] { CloseWindow(id); });
    }
  }
}

// In a new client: the frames in which the lobby loads its windows, then every other window opened
// in the lobby, closed, and opened again. Keeps the fastest of each pass's figures.
void OpenEveryWindow(std::map<WinEnum, Opening>& openings) {
  Client client;
  Painter painter;
  const auto record = [&](WinEnum id, double Opening::* figure, double seconds) {
    Opening& opening = openings[id];
    opening.path = UIManager::Inst()->GetClassData(id)->Attribute.ResourcePath;
    opening.*figure = std::min(opening.*figure, seconds);
  };

  // The frames of the way in, each charged to whatever it loaded.
  std::map<WinEnum, bool> seen;
  const auto chargeFrame = [&](double seconds) {
    for (const WinEnum id : RegisteredWindows()) {
      if (!seen[id] && IsLoaded(id)) {
        seen[id] = true;
        record(id, &Opening::first, seconds);
      }
    }
  };
  // As a player's, through the loading screen, whose pause the client uses.
  client.StartClient(Drive::Boot::Full);
  for (int frame = 0; frame < kFramesToLogin && !client.IsAtLogin(); ++frame) {
    chargeFrame(TimeFrame(painter));
  }
  client.LogIn([&] { chargeFrame(TimeFrame(painter)); });

  const std::vector<WinEnum> ids = RegisteredWindows();
  std::vector<WinEnum> lobby;
  std::ranges::copy_if(ids, std::back_inserter(lobby), IsOpen);
  for (const WinEnum id : ids) {
    if (IsOpen(id)) {
      continue;
    }
    const bool wasLoaded = IsLoaded(id);
    const double opening = TimeFrame(painter, [id] { Guarded([id] { OpenWindow(id); }); });
    if (!wasLoaded) {
      record(id, &Opening::first, opening);
    }
    CloseAllBut(lobby);
    client.Wait(kSecondsToSettle);
    record(id, &Opening::again, TimeFrame(painter, [id] { Guarded([id] { OpenWindow(id); }); }));
    CloseAllBut(lobby);
    client.Wait(kSecondsToSettle);
  }
}

void EveryWindowOpening(benchmark::State& state) {
  std::map<WinEnum, Opening> openings;
  for (auto _ : state) {
    OpenEveryWindow(openings);
  }
  const auto slowest = [&](double Opening::* figure) {
    const Opening* worst = nullptr;
    for (const auto& [id, opening] : openings) {
      if (std::isfinite(opening.*figure) && (!worst || opening.*figure > worst->*figure)) {
        worst = &opening;
      }
    }
    return worst;
  };
  const Opening* first = slowest(&Opening::first);
  const Opening* again = slowest(&Opening::again);
  state.counters["windows"] = static_cast<double>(openings.size());
  state.counters["slowest_first_ms"] = first->first * kMilliseconds;
  state.counters["slowest_again_ms"] = again->again * kMilliseconds;
  state.counters["limit_ms"] = kFrameSeconds * kMilliseconds;
  Judge(state, first->first < kFrameSeconds && again->again < kFrameSeconds,
        "; first " + first->path + ", again " + again->path);
  if (std::getenv("TAVREL_BENCH_DETAIL")) {
    for (const auto& [id, opening] : openings) {
      std::printf("%-40s first %7.2f ms  again %7.2f ms\n", opening.path.c_str(),
                  opening.first * kMilliseconds, opening.again * kMilliseconds);
    }
  }
}

// --- A frame of the idle lobby ---

// The fastest of a few rounds, in processor seconds a frame, without painting.
double LobbyFrameSeconds() {
  double fastest = std::numeric_limits<double>::infinity();
  for (int round = 0; round < kLobbyRounds; ++round) {
    const double start = Bench::ThreadSeconds();
    for (int frame = 0; frame < kFramesARound; ++frame) {
      RunFrame(kFrameSeconds);
    }
    fastest = std::min(fastest, (Bench::ThreadSeconds() - start) / kFramesARound);
  }
  return fastest;
}

void IdleLobbyFrame(benchmark::State& state) {
  for (auto _ : state) {
    Client client;
    client.StartClient(Drive::Boot::Quick);
    client.WaitUntilRunning();
    client.WaitUntil([&] { return client.IsAtLogin(); }, 10);
    client.LogIn();
    // Enough news to keep the marquee scrolling all through.
    for (int line = 0; line < 20; ++line) {
      client.Me().Push(
          Actor_GlobalMessage{.UserId = 1, .Info = "恭喜飞行员击落首领战机，获得88万金币！"});
    }
    client.Wait(kSecondsToSettle);
    const double hall = LobbyFrameSeconds();

    client.Tap("GameMenu/BtnLiLian");
    client.Wait(kSecondsToSettle);
    client.Tap("StagePanel/Stage1");
    client.Wait(2);
    const double cave = LobbyFrameSeconds();

    state.counters["hall_us"] = hall * kMicroseconds;
    state.counters["cave_us"] = cave * kMicroseconds;
    state.counters["limit_us"] = kLobbyLimitSeconds * kMicroseconds;
    Judge(state, hall < kLobbyLimitSeconds && cave < kLobbyLimitSeconds);
  }
}

BENCHMARK(SecondStartToLogin)->Iterations(3)->Unit(benchmark::kSecond);
BENCHMARK(EveryWindowOpening)->Iterations(10)->Unit(benchmark::kSecond);
BENCHMARK(IdleLobbyFrame)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace ZoHotfix

BENCHMARK_MAIN();
