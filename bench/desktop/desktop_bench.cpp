// What a player of the desktop program gets: the real `tavrel` and stand-in under a display,
// through the login and the lobby into a battle with automatic fire. It reports, in one run:
//
// - frames a second and processor time a frame (every thread, from /proc) in the battle, against a
//   bare SDL program that replays frames of the same battle straight into a window of the same
//   size, run in the same minutes while the game is stopped;
// - resident memory at the login, in the lobby, and after 2 and after `--minutes` of battle;
// - the start beyond the loading screen's pause (from exec to the login screen), against LÖVE
//   starting a trivial game.
//
// The way in is played first on the headless client, which tells where each tap lands and records
// the frames for the replay; the desktop program is then tapped there with xdotool.
#include <unistd.h>

#include <fmt/format.h>
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "children.h"
#include "engine/draw/screen.h"
#include "engine/storage/temp_folder.h"
#include "engine/window/letterbox.h"
#include "recorder.h"

namespace Bench {
namespace {

namespace fs = std::filesystem;

// The loading screen waits this long before the launch (Window_Loading).
constexpr double kLoadingPause = 0.67;
// The client's lines in the log as the login screen opens, the lobby begins to load its windows
// and the lobby is left for the battle.
constexpr const char* kLoginLine = "进入Login";
constexpr const char* kLobbyLine = "开始加载";
constexpr const char* kBattleLine = "退出Lobby";
// Frames are measured from this far into the battle, when its first waves are on the field.
constexpr double kMeasuredFrom = 20;
// Frames of the headless battle, one every this many seconds, for the replay to loop through.
constexpr double kRecordInterval = 0.1;
constexpr double kSecondsToSettle = 3;
constexpr double kSecondsToStart = 30;
constexpr double kSecondsForAStep = 30;
constexpr double kReplayWarmUp = 3;
constexpr int kEarlyMinutes = 2;
constexpr double kMiB = 1024.0 * 1024.0;

// What the desktop program is held to, as ratios or sizes of one run.
constexpr double kFrameLimit = 1.10;
constexpr double kStartLimit = 1.2;
constexpr double kBattleMemoryLimitMiB = 175;
constexpr double kGrowthLimitMiB = 5;

struct Options {
  double minutes = 30;
  double window = 40;
  int starts = 5;
};

const char* Verdict(bool isWithin) {
  return isWithin ? "within the limit" : "OVER THE LIMIT";
}

fs::path Programs() {
  return fs::read_symlink("/proc/self/exe").parent_path();
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream stream(text);
  std::vector<std::string> words;
  for (std::string word; stream >> word;) {
    words.push_back(word);
  }
  return words;
}

bool WaitFor(const fs::path& log, const std::string& line, size_t& offset, double seconds) {
  for (const double until = Now() + seconds; Now() < until; Sleep(0.002)) {
    if (Appears(log, line, offset)) {
      return true;
    }
  }
  return false;
}

std::string LastLines(const fs::path& file) {
  constexpr size_t kLines = 10;
  std::ifstream stream(file);
  std::deque<std::string> lines;
  for (std::string line; std::getline(stream, line);) {
    lines.push_back(line);
    if (lines.size() > kLines) {
      lines.pop_front();
    }
  }
  std::string text;
  for (const std::string& line : lines) {
    text += line + '\n';
  }
  return text;
}

struct Rates {
  double framesPerSecond = 0;
  double secondsPerFrame = 0;
};

// From the frame report's lines, which come once a second, and /proc read as each appears.
Rates Measure(const Child& child, const fs::path& report, double seconds) {
  const FrameCount first = NextReported(report, Now());
  const double firstProcessor = ProcessorSeconds(child.Pid());
  Sleep(seconds - 1);
  const FrameCount last = NextReported(report, first.seconds + seconds - 0.5);
  const double lastProcessor = ProcessorSeconds(child.Pid());
  const double frames = last.frames - first.frames;
  if (frames <= 0) {
    throw std::runtime_error("no frames were shown");
  }
  return {.framesPerSecond = frames / (last.seconds - first.seconds),
          .secondsPerFrame = (lastProcessor - firstProcessor) / frames};
}

// Taps the desktop program's window at the headless client's places.
class Window {
 public:
  explicit Window(pid_t pid) {
    for (const double until = Now() + kSecondsForAStep; id.empty() && Now() < until; Sleep(0.1)) {
      const std::vector<std::string> found =
          Words(RunToEnd({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid)}));
      if (!found.empty()) {
        id = found.back();
      }
    }
    if (id.empty()) {
      throw std::runtime_error("the game's window did not appear");
    }
    // "Window 123\n  Position: 0,0 (screen: 0)\n  Geometry: 518x921\n"
    const std::string text = RunToEnd({"xdotool", "getwindowgeometry", id});
    const std::string size = text.substr(text.find("Geometry: ") + 10);
    width = std::stoi(size);
    height = std::stoi(size.substr(size.find('x') + 1));
  }

  void Press(const Tap& tap) const {
    const Engine::Rect box =
        Engine::Letterbox({static_cast<float>(width), static_cast<float>(height)});
    const float x = box.min.x + tap.pixel.x * box.Size().x / Engine::kCanvasSize.x;
    const float y = box.min.y + tap.pixel.y * box.Size().y / Engine::kCanvasSize.y;
    RunToEnd({"xdotool", "mousemove", "--window", id, std::to_string(std::lround(x)),
              std::to_string(std::lround(y)), "click", "1"});
    Sleep(0.5);
  }

  void Type(const std::string& text) const {
    RunToEnd({"xdotool", "windowfocus", id});
    RunToEnd({"xdotool", "type", "--delay", "50", text});
    Sleep(0.5);
  }

  int Width() const { return width; }
  int Height() const { return height; }

 private:
  std::string id;
  int width = 0;
  int height = 0;
};

class Run {
 public:
  explicit Run(const Options& options) : options(options) {}

  void Go() {
    std::cout << fmt::format("Recording {:.0f} s of the battle on the headless client...\n",
                             options.window)
              << std::flush;
    way = RecordBattle(Scratch("battle.draw"), kMeasuredFrom, options.window, kRecordInterval);
    std::cout << fmt::format("{} frames with their textures: {:.0f} MiB\n",
                             std::lround(options.window / kRecordInterval),
                             static_cast<double>(fs::file_size(Scratch("battle.draw"))) / kMiB)
              << std::flush;

    Child standin(
        {(Programs() / "tavrel-standin").string(), "--http-port", "0", "--game-port", "0"}, {},
        true);
    const std::vector<std::string> words = Words(standin.ReadLine(kSecondsToStart).value_or(""));
    if (words.size() < 3) {
      throw std::runtime_error("the stand-in server did not start");
    }
    fileServer = words[2];

    std::cout << "Starting the game and LÖVE...\n" << std::flush;
    TimeStarts();
    std::cout << fmt::format("Playing {:g} minutes of battle...\n", options.minutes) << std::flush;
    PlayBattle();
  }

 private:
  fs::path Scratch(const std::string& name) const { return scratch.Path() / name; }

  std::vector<std::string> Game(const fs::path& log) const {
    return {(Programs() / "tavrel").string(),
            "--data",
            Scratch("data").string(),
            "--file-server",
            fileServer,
            "--log",
            log.string()};
  }

  // From exec to the login screen's line.
  double StartGame(int number) const {
    const fs::path log = Scratch(fmt::format("start{}.log", number));
    const double start = Now();
    Child game(Game(log), {});
    size_t offset = 0;
    if (!WaitFor(log, kLoginLine, offset, kSecondsToStart)) {
      throw std::runtime_error("the game did not reach the login screen");
    }
    return Now() - start;
  }

  double StartLove() const {
    const double start = Now();
    Child love({"love", TAVREL_LOVE_GAME}, {}, true);
    while (const std::optional<std::string> line = love.ReadLine(kSecondsToStart)) {
      if (*line == "shown") {
        return Now() - start;
      }
    }
    throw std::runtime_error("LÖVE did not show its first frame");
  }

  // A second start on one writable folder, the first run's copy done; the fastest of each, in
  // turns, as a busy machine can only slow a start.
  void TimeStarts() {
    StartGame(0);
    gameStart = loveStart = 1e9;
    for (int start = 1; start <= options.starts; ++start) {
      gameStart = std::min(gameStart, StartGame(start));
      loveStart = std::min(loveStart, StartLove());
    }
  }

  void PlayBattle() {
    const fs::path log = Scratch("battle.log");
    const fs::path report = Scratch("frames");
    const fs::path errors = Scratch("battle.errors");
    Child game(Game(log), {"TAVREL_FRAME_REPORT=" + report.string()}, false, errors);
    try {
      PlayBattle(game, log, report);
    } catch (const std::exception& error) {
      const std::string ending = game.HasExited() ? " (the game had " + game.Ending() + ")" : "";
      throw std::runtime_error(fmt::format("{}{}. The game's log ends:\n{}Its errors end:\n{}",
                                           error.what(), ending, LastLines(log),
                                           LastLines(errors)));
    }
  }

  void PlayBattle(Child& game, const fs::path& log, const fs::path& report) {
    size_t offset = 0;
    const auto step = [&](const char* line, const char* failure) {
      if (!WaitFor(log, line, offset, kSecondsForAStep)) {
        throw std::runtime_error(failure);
      }
      Sleep(kSecondsToSettle);
    };
    step(kLoginLine, "the game did not reach the login screen");
    atLogin = ResidentMemory(game.Pid());

    const Window window(game.Pid());
    windowWidth = window.Width();
    windowHeight = window.Height();
    window.Press(way.closeNotice);
    window.Press(way.userName);
    window.Type(kAccount);
    window.Press(way.logIn);
    step(kLobbyLine, "the login did not reach the lobby");
    inLobby = ResidentMemory(game.Pid());

    window.Press(way.enterBattle);
    step(kBattleLine, "the lobby did not enter a battle");
    window.Press(way.automaticFire);
    const double battleStart = Now();
    double stopped = 0;
    const auto battleSeconds = [&] { return Now() - battleStart - stopped; };

    Sleep(kMeasuredFrom - battleSeconds());
    battle = Measure(game, report, options.window);
    const double stop = Now();
    game.Signal(SIGSTOP);
    replay = Replay();
    game.Signal(SIGCONT);
    stopped = Now() - stop;

    Sleep(kEarlyMinutes * 60 - battleSeconds());
    early = ResidentMemory(game.Pid());
    Sleep(options.minutes * 60 - options.window - battleSeconds());
    late = Measure(game, report, options.window);
    atEnd = ResidentMemory(game.Pid());
    if (game.HasExited()) {
      throw std::runtime_error("the game ended during the battle");
    }
  }

  Rates Replay() const {
    const fs::path report = Scratch("replay-frames");
    Child replay({(Programs() / "desktop-replay").string(), Scratch("battle.draw").string(),
                  std::to_string(windowWidth), std::to_string(windowHeight)},
                 {"TAVREL_FRAME_REPORT=" + report.string()});
    NextReported(report, 0, kSecondsToStart);
    Sleep(kReplayWarmUp);
    return Measure(replay, report, options.window);
  }

 public:
  void Report() const {
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::cout << fmt::format(
        "\nThe desktop program on {} (LP_NUM_THREADS={}), in a window of {}×{}; the battle "
        "with automatic fire lasted {:g} minutes\n",
        std::getenv("DISPLAY"), threads ? threads : "unset", windowWidth, windowHeight,
        options.minutes);

    const double gameBeyond = gameStart - kLoadingPause;
    const double startRatio = gameBeyond / loveStart;
    std::cout << fmt::format(
        "Start beyond the pause: {:.3f} s ({:.3f} s to the login screen less the {} s pause), "
        "LÖVE's whole start {:.3f} s; {:.2f} of LÖVE's (limit {}): {}\n",
        gameBeyond, gameStart, kLoadingPause, loveStart, startRatio, kStartLimit,
        Verdict(startRatio <= kStartLimit));

    const double frameRatio = battle.secondsPerFrame / replay.secondsPerFrame;
    std::cout << fmt::format(
        "Battle frame, {:.0f} s from {:.0f} s into the battle: the game {:.1f} fps and {:.1f} ms "
        "of processor time a frame, the bare replay {:.1f} fps and {:.1f} ms; {:.2f} of the "
        "replay's (limit {}): {}\n",
        options.window, kMeasuredFrom, battle.framesPerSecond, battle.secondsPerFrame * 1e3,
        replay.framesPerSecond, replay.secondsPerFrame * 1e3, frameRatio, kFrameLimit,
        Verdict(frameRatio <= kFrameLimit));
    std::cout << fmt::format(
        "Battle frame in the last {:.0f} s: {:.1f} fps and {:.1f} ms of processor time a frame\n",
        options.window, late.framesPerSecond, late.secondsPerFrame * 1e3);

    const auto memory = [](const Resident& resident) {
      return fmt::format("{:.0f} MiB ({:.0f} anonymous)", resident.total, resident.anonymous);
    };
    const double growth = atEnd.total - early.total;
    const bool isWithin = atEnd.total <= kBattleMemoryLimitMiB && growth < kGrowthLimitMiB;
    std::cout << fmt::format(
        "Resident memory: {} at the login, {} in the lobby, {} after {} minutes of battle, {} "
        "after {:g}; {:+.1f} MiB from minute {} (limits {:.0f} MiB, {:.0f} MiB of growth): {}\n",
        memory(atLogin), memory(inLobby), memory(early), kEarlyMinutes, memory(atEnd),
        options.minutes, growth, kEarlyMinutes, kBattleMemoryLimitMiB, kGrowthLimitMiB,
        Verdict(isWithin));
  }

 private:
  Options options;
  Engine::TempFolder scratch;
  WayIn way;
  std::string fileServer;
  double gameStart = 0;
  double loveStart = 0;
  int windowWidth = 0;
  int windowHeight = 0;
  Resident atLogin;
  Resident inLobby;
  Resident early;
  Resident atEnd;
  Rates battle;
  Rates replay;
  Rates late;
};

}  // namespace
}  // namespace Bench

int main(int argc, char** argv) try {
  Bench::Options options;
  CLI::App app("Plays the desktop program against a bare SDL replay and LÖVE, under a display");
  app.add_option("--minutes", options.minutes, "How long the battle lasts")
      ->capture_default_str()
      ->check(CLI::Range(3.0, 600.0));
  app.add_option("--window", options.window, "Seconds of frames to measure")
      ->capture_default_str()
      ->check(CLI::Range(5.0, 120.0));
  app.add_option("--starts", options.starts, "Starts of each program, of which the fastest counts")
      ->capture_default_str()
      ->check(CLI::Range(1, 50));
  CLI11_PARSE(app, argc, argv);
  if (!std::getenv("DISPLAY")) {
    std::cerr << "desktop-bench needs a display: run it under xvfb-run\n";
    return 1;
  }
  // Mesa's software driver takes one thread a core by default; the game and the replay share this.
  setenv("LP_NUM_THREADS", "4", 0);

  Bench::Run run(options);
  run.Go();
  run.Report();
  return 0;
} catch (const std::exception& error) {
  std::cerr << "desktop-bench: " << error.what() << '\n';
  return 1;
}
