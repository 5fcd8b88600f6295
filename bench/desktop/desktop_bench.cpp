// What a player of the desktop program gets: the real `tavrel` and stand-in under a display,
// through the login and the lobby into a battle with automatic fire, and on a tour of the windows.
// It reports, in one run:
//
// - processor time a frame (every thread, from /proc) over several spans of a battle with a sound
//   device (SDL's dummy driver), each against a bare SDL program that replays the frames that the
//   game recorded in that very span straight into a window of the same size, run in the same
//   minutes while the game is stopped: the median and the spread;
// - resident memory at the login and in the lobby, and its median through each span of the battle
//   and through its last span after `--minutes`, against the replay's median through its span;
// - the same battle for 2 minutes without a sound device, beside the one with it;
// - a tour of the windows for `--minutes`, with a sound device, and its memory at the end against
//   the battle's;
// - the first start (an empty writable folder) and the second, the median of several rounds,
//   against LÖVE starting a trivial game, and with `--against`, against another build's starts
//   alternating with them;
// - the end, after SIGTERM and after a close of the window, on the login screen, in the lobby and
//   in a battle, each against LÖVE's trivial game ending in the same way just after.
//
// The way in and the tour are played first on the headless client, which tells where each tap
// lands; the desktop program is then tapped there with xdotool.
#include <unistd.h>

#include <fmt/format.h>
#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "children.h"
#include "close_request.h"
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
// Frames are measured from this far into the battle, when its first waves are on the field, to
// kEarlyMinutes, in spans spread evenly over that time.
constexpr double kMeasuredFrom = 20;
// Resident memory is read this often through a span, and the median counts: it moves by several
// MiB from second to second with what the field holds.
constexpr double kMemoryEvery = 0.25;
// For the game's recording of its frames in a span (engine/window/sdl/draw_recorder.h).
constexpr const char* kRecordFolder = "records";
constexpr double kSecondsToWrite = 60;
constexpr double kSecondsToSettle = 3;
constexpr double kSecondsToStart = 30;
// The stand-in is stopped with the game while a span is replayed: afterwards its battle goes on
// from where it was, as the client's does, rather than dealing every wave that it missed at once.
constexpr const char* kStandinLongestStep = "0.1";
constexpr double kSecondsForAStep = 30;
constexpr double kReplayWarmUp = 3;
constexpr int kEarlyMinutes = 2;
constexpr double kMiB = 1024.0 * 1024.0;
// A sound device that plays into nothing, as SDL has it everywhere.
constexpr const char* kDummySound = "SDL_AUDIODRIVER=dummy";
// LÖVE's like it, from its sound library. Without a device LÖVE 11.4 also leaves every signal
// blocked, and a SIGTERM never reaches it.
constexpr const char* kLoveDummySound = "ALSOFT_DRIVERS=null";
// How long an end is waited for before the run stops: far beyond the watchdog's second.
constexpr double kSecondsForAnEnd = 30;

// What the desktop program is held to, as ratios of one run or sizes.
constexpr double kFrameLimit = 1.10;
constexpr double kStartLimit = 1.2;
constexpr double kMemoryLimit = 1.10;
constexpr double kTourLimit = 1.10;
constexpr double kGrowthLimitMiB = 5;
constexpr double kEndLimit = 5;

struct Options {
  double minutes = 30;
  double window = 10;
  int windows = 8;
  int rounds = 5;
  // The battle against its replay alone: no starts, no battle without sound, no tour.
  bool isBattleOnly = false;
  // The ends against LÖVE's alone.
  bool isEndsOnly = false;
  // The starts against LÖVE's alone.
  bool isStartsOnly = false;
  // The programs' folder of another build (its `tavrel` and `tavrel-standin`, its packaged folder
  // beside it), whose starts alternate with this build's.
  fs::path against;
};

// A build of the game: its programs' folder and its own stand-in's file server.
struct Build {
  fs::path programs;
  std::string fileServer;
};

// The starts of one build, in seconds from exec to the login screen's line.
struct Starts {
  std::vector<double> first;
  std::vector<double> second;
};

// How the desktop program is asked to end: as a terminal or the system asks, and as a window
// manager asks for the player's close.
enum class Ask { Signal, Close };
struct AskName {
  Ask ask;
  const char* words;
};
constexpr std::array kAsks{AskName{Ask::Signal, "SIGTERM"},
                           AskName{Ask::Close, "a close of the window (WM_DELETE_WINDOW)"}};

enum class Scene { Login, Lobby, Battle };
struct SceneName {
  Scene scene;
  const char* words;
};
constexpr std::array kScenes{SceneName{Scene::Login, "on the login screen"},
                             SceneName{Scene::Lobby, "in the lobby"},
                             SceneName{Scene::Battle, "in a battle"}};

// The ends after one way of asking, in seconds from the ask to the process's end: the game's in
// each scene (as kScenes), LÖVE's just after each of them, and how each process ended.
struct Ends {
  std::array<std::vector<double>, kScenes.size()> game;
  std::vector<double> love;
  std::map<std::string, int> gameEndings;
  std::map<std::string, int> loveEndings;
  bool hasGameFailed = false;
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

// The system's load over the last minute.
double Load() {
  std::ifstream file("/proc/loadavg");
  double load = 0;
  file >> load;
  return load;
}

double Median(std::vector<double> values) {
  std::ranges::sort(values);
  const size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// "1.02 (0.95 to 1.09)"
std::string MedianAndSpread(const std::vector<double>& values, const char* form) {
  if (values.empty()) {
    return "none";
  }
  const auto [least, most] = std::ranges::minmax(values);
  return fmt::format(fmt::runtime(fmt::format("{0} ({0} to {0})", form)), Median(values), least,
                     most);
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

// Each figure's median.
Resident MedianOf(const std::vector<Resident>& readings) {
  const auto median = [&](double Resident::* figure) {
    std::vector<double> values;
    for (const Resident& reading : readings) {
      values.push_back(reading.*figure);
    }
    return values.empty() ? 0 : Median(values);
  };
  return {.total = median(&Resident::total),
          .anonymous = median(&Resident::anonymous),
          .written = median(&Resident::written)};
}

// What a span of frames showed.
struct Rates {
  double framesPerSecond = 0;
  double secondsPerFrame = 0;
  // The median of the readings through the span.
  Resident memory;
};

// From the frame report's lines, which come once a second, and /proc read as each appears; the
// memory read through the span.
Rates Measure(const Child& child, const fs::path& report, double seconds) {
  const FrameCount first = NextReported(report, Now());
  const double firstProcessor = ProcessorSeconds(child.Pid());
  std::vector<Resident> readings;
  for (const double until = first.seconds + seconds - 1; Now() < until; Sleep(kMemoryEvery)) {
    readings.push_back(ResidentMemory(child.Pid()));
  }
  const FrameCount last = NextReported(report, first.seconds + seconds - 0.5);
  const double lastProcessor = ProcessorSeconds(child.Pid());
  const double frames = last.frames - first.frames;
  if (frames <= 0) {
    throw std::runtime_error("no frames were shown");
  }
  return {.framesPerSecond = frames / (last.seconds - first.seconds),
          .secondsPerFrame = (lastProcessor - firstProcessor) / frames,
          .memory = MedianOf(readings)};
}

// The median over the spans of each span's median.
Resident MemoryOf(const std::vector<Rates>& spans) {
  std::vector<Resident> medians;
  for (const Rates& span : spans) {
    medians.push_back(span.memory);
  }
  return MedianOf(medians);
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

  const std::string& Id() const { return id; }
  int Width() const { return width; }
  int Height() const { return height; }

 private:
  std::string id;
  int width = 0;
  int height = 0;
};

// The desktop program as a player runs it, its log and its frame report in the scratch folder.
class Game {
 public:
  Game(const std::vector<std::string>& arguments, const fs::path& log,
       const std::vector<std::string>& environment, const fs::path& errors)
      : log(log), errors(errors), child(arguments, environment, false, errors) {}

  Child& Process() { return child; }
  const fs::path& Log() const { return log; }

  void Step(const char* line, const char* failure) {
    if (!WaitFor(log, line, offset, kSecondsForAStep)) {
      throw std::runtime_error(failure);
    }
    Sleep(kSecondsToSettle);
  }

  // Whether the line has come since the last step or look.
  bool HasSaid(const char* line) { return Appears(log, line, offset); }

  // What went wrong, with the ends of the log and of the errors.
  std::runtime_error Failure(const std::exception& error) {
    const std::string ending = child.HasExited() ? " (the game had " + child.Ending() + ")" : "";
    return std::runtime_error(fmt::format("{}{}. The game's log ends:\n{}Its errors end:\n{}",
                                          error.what(), ending, LastLines(log), LastLines(errors)));
  }

 private:
  fs::path log;
  fs::path errors;
  Child child;
  size_t offset = 0;
};

// One battle of the desktop program: what was measured in it.
struct Battle {
  Resident atLogin;
  Resident inLobby;
  std::vector<Rates> spans;
  // The last span, where the battle lasts beyond kEarlyMinutes.
  std::optional<Rates> late;
};

class Run {
 public:
  explicit Run(const Options& options) : options(options) {}

  void Go() {
    if (!options.isStartsOnly) {
      std::cout << "Finding the way into a battle and a tour on the headless client...\n"
                << std::flush;
      way = RecordWayIn();
    }
    if (!options.isEndsOnly && !options.isStartsOnly) {
      tour = RecordTour();
      std::cout << fmt::format("A tour of {} taps\n", tour.again.size()) << std::flush;
    }

    standin = StartStandin(Programs());
    own = {Programs(), FileServerOf(*standin)};
    if (!options.against.empty()) {
      otherStandin = StartStandin(options.against);
      other = Build{options.against, FileServerOf(*otherStandin)};
    }

    if (options.isBattleOnly || options.isEndsOnly) {
      StartGame(own, Scratch("data"), "start");
    } else {
      std::cout << "Starting the game and LÖVE...\n" << std::flush;
      TimeStarts();
    }
    if (options.isStartsOnly) {
      return;
    }
    if (!options.isBattleOnly) {
      std::cout << "Ending the game and LÖVE...\n" << std::flush;
      TimeEnds();
    }
    if (options.isEndsOnly) {
      return;
    }
    std::cout << fmt::format(
                     "Playing {:g} minutes of battle with a sound device, recording {} spans of "
                     "{:g} s for the replay...\n",
                     options.minutes, options.windows, options.window)
              << std::flush;
    fs::create_directory(Scratch(kRecordFolder));
    PlayBattle("battle", {kDummySound, "TAVREL_DRAW_RECORD=" + Scratch(kRecordFolder).string()},
               options.minutes, true, withSound);
    if (options.isBattleOnly) {
      return;
    }
    std::cout << fmt::format("Playing {} minutes of battle without a sound device...\n",
                             kEarlyMinutes)
              << std::flush;
    PlayBattle("silent", {}, kEarlyMinutes, false, silent);
    std::cout << fmt::format("Touring the windows for {:g} minutes with a sound device...\n",
                             options.minutes)
              << std::flush;
    PlayTour();
  }

 private:
  // Seconds into the battle at which each span begins; back to back where they do not fit.
  std::vector<double> SpanStarts() const {
    const double room = kEarlyMinutes * 60 - kMeasuredFrom - options.window;
    const double gap =
        options.windows > 1 ? std::max(options.window, room / (options.windows - 1)) : 0;
    std::vector<double> starts;
    for (int span = 0; span < options.windows; ++span) {
      starts.push_back(kMeasuredFrom + span * gap);
    }
    return starts;
  }
  fs::path Scratch(const std::string& name) const { return scratch.Path() / name; }

  static std::unique_ptr<Child> StartStandin(const fs::path& programs) {
    return std::make_unique<Child>(
        std::vector<std::string>{(programs / "tavrel-standin").string(), "--http-port", "0",
                                 "--game-port", "0", "--longest-step", kStandinLongestStep},
        std::vector<std::string>{}, true);
  }

  static std::string FileServerOf(Child& standin) {
    const std::vector<std::string> words = Words(standin.ReadLine(kSecondsToStart).value_or(""));
    if (words.size() < 3) {
      throw std::runtime_error("the stand-in server did not start");
    }
    return words[2];
  }

  std::vector<std::string> Arguments(const fs::path& data, const fs::path& log) const {
    return Arguments(own, data, log);
  }

  static std::vector<std::string> Arguments(const Build& build, const fs::path& data,
                                            const fs::path& log) {
    return {(build.programs / "tavrel").string(),
            "--data",
            data.string(),
            "--file-server",
            build.fileServer,
            "--log",
            log.string()};
  }

  // From exec to the login screen's line.
  double StartGame(const Build& build, const fs::path& data, const std::string& name) const {
    const fs::path log = Scratch(name + ".log");
    const double start = Now();
    Child game(Arguments(build, data, log), {});
    size_t offset = 0;
    if (!WaitFor(log, kLoginLine, offset, kSecondsToStart)) {
      throw std::runtime_error("the game did not reach the login screen");
    }
    return Now() - start;
  }

  static void WaitUntilShown(Child& love) {
    while (const std::optional<std::string> line = love.ReadLine(kSecondsToStart)) {
      if (*line == "shown") {
        return;
      }
    }
    throw std::runtime_error("LÖVE did not show its first frame");
  }

  double StartLove() const {
    const double start = Now();
    Child love({"love", TAVREL_LOVE_GAME}, {}, true);
    WaitUntilShown(love);
    return Now() - start;
  }

  // In rounds, so that a busy minute slows each alike: a first start on an empty writable folder,
  // a second on the folder that the battles use, each followed by the other build's in the same
  // way, and LÖVE's. The median of each counts.
  void TimeStarts() {
    startLoads.push_back(Load());
    StartGame(own, Scratch("data"), "start");
    if (other) {
      StartGame(*other, Scratch("other-data"), "other-start");
    }
    for (int round = 1; round <= options.rounds; ++round) {
      const auto first = [&](const Build& build, const std::string& name) {
        return StartGame(build, Scratch(name), name);
      };
      ownStarts.first.push_back(first(own, fmt::format("first{}", round)));
      if (other) {
        otherStarts.first.push_back(first(*other, fmt::format("other-first{}", round)));
      }
      ownStarts.second.push_back(StartGame(own, Scratch("data"), fmt::format("second{}", round)));
      if (other) {
        otherStarts.second.push_back(
            StartGame(*other, Scratch("other-data"), fmt::format("other-second{}", round)));
      }
      loveStarts.push_back(StartLove());
      startLoads.push_back(Load());
    }
  }

  // In rounds, as the starts: each way of asking in each scene, the game with a sound device as a
  // player has one, and after each, LÖVE's trivial game with one, asked in the same way.
  void TimeEnds() {
    for (int round = 1; round <= options.rounds; ++round) {
      for (size_t ask = 0; ask < kAsks.size(); ++ask) {
        for (size_t scene = 0; scene < kScenes.size(); ++scene) {
          endLoads.push_back(Load());
          EndGame(scene, ask);
          EndLove(kAsks[ask].ask, ends[ask]);
        }
      }
    }
  }

  // As kScenes and kAsks number them.
  void EndGame(size_t scene, size_t ask) {
    Ends& asked = ends[ask];
    const std::string name = fmt::format("end{}", ++endsPlayed);
    const fs::path log = Scratch(name + ".log");
    Game game(Arguments(Scratch("data"), log), log, {kDummySound}, Scratch(name + ".errors"));
    try {
      const Window window = Reach(game, kScenes[scene].scene);
      asked.game[scene].push_back(TimeTheEnd(game.Process(), window, kAsks[ask].ask));
    } catch (const std::exception& error) {
      throw game.Failure(error);
    }
    ++asked.gameEndings[game.Process().Ending()];
    asked.hasGameFailed = asked.hasGameFailed || !game.Process().HasSucceeded();
  }

  static void EndLove(Ask ask, Ends& asked) {
    Child love({"love", TAVREL_LOVE_GAME, "stay"}, {kLoveDummySound}, true);
    WaitUntilShown(love);
    const Window window(love.Pid());
    Sleep(kSecondsToSettle);
    asked.love.push_back(TimeTheEnd(love, window, ask));
    ++asked.loveEndings[love.Ending()];
  }

  Window Reach(Game& game, Scene scene) {
    if (scene == Scene::Login) {
      game.Step(kLoginLine, "the game did not reach the login screen");
      return Window(game.Process().Pid());
    }
    Window window = LogIn(game, kAccount, nullptr, nullptr);
    if (scene == Scene::Battle) {
      EnterBattle(game, window);
      Sleep(kSecondsToSettle);
    }
    return window;
  }

  // From the ask to the process's end, as its parent sees it (waitpid).
  static double TimeTheEnd(Child& child, const Window& window, Ask ask) {
    double asked = 0;
    if (ask == Ask::Signal) {
      asked = Now();
      child.Signal(SIGTERM);
    } else {
      asked = AskToClose(window.Id());
    }
    if (!child.EndsWithin(kSecondsForAnEnd)) {
      throw std::runtime_error(fmt::format("it did not end within {:g} s", kSecondsForAnEnd));
    }
    return Now() - asked;
  }

  void EnterBattle(Game& game, const Window& window) const {
    window.Press(way.enterBattle);
    game.Step(kBattleLine, "the lobby did not enter a battle");
    window.Press(way.automaticFire);
  }

  void PlayBattle(const std::string& name, const std::vector<std::string>& environment,
                  double minutes, bool isAgainstReplay, Battle& battle) {
    const fs::path report = Scratch(name + ".frames");
    std::vector<std::string> settings = environment;
    settings.push_back("TAVREL_FRAME_REPORT=" + report.string());
    Game game(Arguments(Scratch("data"), Scratch(name + ".log")), Scratch(name + ".log"), settings,
              Scratch(name + ".errors"));
    try {
      PlayBattle(game, report, minutes, isAgainstReplay, battle);
    } catch (const std::exception& error) {
      throw game.Failure(error);
    }
  }

  // Logs in and waits for the lobby; the memory at each.
  Window LogIn(Game& game, const char* account, Resident* atLogin, Resident* inLobby) {
    game.Step(kLoginLine, "the game did not reach the login screen");
    if (atLogin) {
      *atLogin = ResidentMemory(game.Process().Pid());
    }
    Window window(game.Process().Pid());
    windowWidth = window.Width();
    windowHeight = window.Height();
    window.Press(way.closeNotice);
    window.Press(way.userName);
    window.Type(account);
    window.Press(way.logIn);
    game.Step(kLobbyLine, "the login did not reach the lobby");
    if (inLobby) {
      *inLobby = ResidentMemory(game.Process().Pid());
    }
    return window;
  }

  void PlayBattle(Game& game, const fs::path& report, double minutes, bool isAgainstReplay,
                  Battle& battle) {
    Child& child = game.Process();
    const Window window = LogIn(game, kAccount, &battle.atLogin, &battle.inLobby);
    EnterBattle(game, window);
    const double battleStart = Now();
    double stopped = 0;
    const auto battleSeconds = [&] { return Now() - battleStart - stopped; };

    // The game records what it shows between the two signals, and its replay runs at once, while
    // the game is stopped, so that each pair shares its minute of the machine's load. The stand-in
    // stops with it, and both go on from where they were: a stand-in that ran on would deal all
    // the waves of that time at once when the game went on.
    double resumed = 0;
    for (const double start : SpanStarts()) {
      Sleep(std::max(start, resumed + kSecondsToSettle) - battleSeconds());
      if (isAgainstReplay) {
        child.Signal(SIGUSR1);
      }
      battle.spans.push_back(Measure(child, report, options.window));
      if (isAgainstReplay) {
        child.Signal(SIGUSR2);
        const int span = static_cast<int>(battle.spans.size()) - 1;
        WaitForRecord(span);
        const double stop = Now();
        child.Signal(SIGSTOP);
        standin->Signal(SIGSTOP);
        Replay(span);
        standin->Signal(SIGCONT);
        child.Signal(SIGCONT);
        stopped += Now() - stop;
        resumed = battleSeconds();
      }
    }

    if (minutes > kEarlyMinutes) {
      Sleep(minutes * 60 - options.window - battleSeconds());
      battle.late = Measure(child, report, options.window);
    }
    if (child.HasExited()) {
      throw std::runtime_error("the game ended during the battle");
    }
  }

  fs::path Record(int span) const {
    return Scratch(kRecordFolder) / fmt::format("{}.draw", span + 1);
  }

  // The game writes a span's file in the frame after it, with the textures read back.
  void WaitForRecord(int span) const {
    for (const double until = Now() + kSecondsToWrite; !fs::exists(Record(span)); Sleep(0.05)) {
      if (Now() > until) {
        throw std::runtime_error(fmt::format("the game did not record span {}", span + 1));
      }
    }
  }

  // What the game drew in a span, in a replay of its own, with a sound device as the game has.
  void Replay(int span) {
    const fs::path report = Scratch(fmt::format("replay{}.frames", span));
    Child replay({(Programs() / "desktop-replay").string(), Record(span).string(),
                  std::to_string(windowWidth), std::to_string(windowHeight)},
                 {"TAVREL_FRAME_REPORT=" + report.string(), kDummySound}, false,
                 Scratch(fmt::format("replay{}.errors", span)));
    NextReported(report, 0, kSecondsToStart);
    Sleep(kReplayWarmUp);
    replays.push_back(Measure(replay, report, options.window));
    recordMiB.push_back(static_cast<double>(fs::file_size(Record(span))) / kMiB);
  }

  void PlayTour() {
    const fs::path log = Scratch("tour.log");
    Game game(Arguments(Scratch("data"), log), log, {kDummySound}, Scratch("tour.errors"));
    try {
      PlayTour(game);
    } catch (const std::exception& error) {
      throw game.Failure(error);
    }
  }

  void PlayTour(Game& game) {
    const Window window = LogIn(game, kTourAccount, nullptr, nullptr);
    const double start = Now();
    for (int round = 1; round == 1 || Now() - start < options.minutes * 60; ++round) {
      for (const TourStep& step : round == 1 ? tour.first : tour.again) {
        window.Press(step.tap);
        Sleep(step.seconds);
      }
      if (!game.HasSaid(kBattleLine)) {
        throw std::runtime_error(fmt::format("the tour lost its way in round {}", round));
      }
      if (round == 1) {
        tourFirstRound = ResidentMemory(game.Process().Pid());
      }
      tourRounds = round;
    }
    tourMinutes = (Now() - start) / 60;
    tourEnd = ResidentMemory(game.Process().Pid());
  }

 public:
  void Report() const {
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::cout << fmt::format("\nThe desktop program on {} (LP_NUM_THREADS={})",
                             std::getenv("DISPLAY"), threads ? threads : "unset");
    if (options.isStartsOnly) {
      std::cout << '\n';
      ReportStarts();
      return;
    }
    std::cout << fmt::format(", in a window of {}×{}", windowWidth, windowHeight);
    if (options.isEndsOnly) {
      std::cout << '\n';
      ReportEnds();
      return;
    }
    std::cout << fmt::format("; the battle with automatic fire lasted {:g} minutes\n",
                             options.minutes);
    if (!options.isBattleOnly) {
      ReportStarts();
      ReportEnds();
    }
    ReportFrames();
    ReportMemory();
  }

 private:
  void ReportStarts() const {
    const double love = Median(loveStarts);
    const double second = Median(ownStarts.second) - kLoadingPause;
    const double first = Median(ownStarts.first) - kLoadingPause;
    std::cout << fmt::format(
        "Start beyond the pause, the median of {} rounds: the second {:.3f} s ({:.3f} s to the "
        "login screen less the {} s pause), LÖVE's whole start {:.3f} s; {:.2f} of LÖVE's "
        "(limit {}): {}\n",
        options.rounds, second, Median(ownStarts.second), kLoadingPause, love, second / love,
        kStartLimit, Verdict(second / love <= kStartLimit));
    std::cout << fmt::format(
        "The first start, on an empty writable folder: {:.3f} s beyond the pause ({:.3f} s to the "
        "login screen), {:.2f} of LÖVE's and {:.2f} of the second's\n",
        first, Median(ownStarts.first), first / love, first / second);
    const auto [leastLoad, mostLoad] = std::ranges::minmax(startLoads);
    std::cout << fmt::format(
        "To the login screen: the second start {} s, the first {} s, LÖVE's {} s; the load from "
        "{:.1f} to {:.1f}\n",
        MedianAndSpread(ownStarts.second, "{:.3f}"), MedianAndSpread(ownStarts.first, "{:.3f}"),
        MedianAndSpread(loveStarts, "{:.3f}"), leastLoad, mostLoad);
    if (other) {
      ReportAgainstOther();
    }
  }

  // Each of this build's starts against the other build's start that followed it.
  void ReportAgainstOther() const {
    const double second = Median(otherStarts.second);
    const double first = Median(otherStarts.first);
    std::cout << fmt::format(
        "Against {}, alternating in the same rounds: its second start {} s, its first {} s; this "
        "build's second {:.3f} of its, its first {:.3f} of its; its second beyond the pause {:.2f} "
        "of LÖVE's\n",
        other->programs.string(), MedianAndSpread(otherStarts.second, "{:.3f}"),
        MedianAndSpread(otherStarts.first, "{:.3f}"), Median(ownStarts.second) / second,
        Median(ownStarts.first) / first, (second - kLoadingPause) / Median(loveStarts));
  }

  // Each scene's median against LÖVE's, and the slowest scene's ratio against the limit; the game
  // ends each time with status 0, as a player's end is ordinary.
  void ReportEnds() const {
    const auto [leastLoad, mostLoad] = std::ranges::minmax(endLoads);
    for (size_t ask = 0; ask < kAsks.size(); ++ask) {
      const Ends& asked = ends[ask];
      const double love = Median(asked.love);
      std::string scenes;
      double slowest = 0;
      for (size_t scene = 0; scene < kScenes.size(); ++scene) {
        const double ratio = Median(asked.game[scene]) / love;
        slowest = std::max(slowest, ratio);
        scenes +=
            fmt::format("{}{} {} s, {:.1f} of LÖVE's", scene == 0 ? "" : "; ", kScenes[scene].words,
                        MedianAndSpread(asked.game[scene], "{:.3f}"), ratio);
      }
      std::cout << fmt::format(
          "The end after {}, to the process's end, the median of {} rounds at a load of {:.0f} to "
          "{:.0f}: {}; LÖVE's trivial game after each, {} s; the slowest {:.1f} of LÖVE's (limit "
          "{}); the game {}, LÖVE {}: {}\n",
          kAsks[ask].words, options.rounds, leastLoad, mostLoad, scenes,
          MedianAndSpread(asked.love, "{:.3f}"), slowest, kEndLimit, Tally(asked.gameEndings),
          Tally(asked.loveEndings), Verdict(slowest <= kEndLimit && !asked.hasGameFailed));
    }
  }

  // "exited with 0 (15 times)"
  static std::string Tally(const std::map<std::string, int>& endings) {
    std::string text;
    for (const auto& [ending, count] : endings) {
      text += fmt::format("{}{} ({} times)", text.empty() ? "" : ", ", ending, count);
    }
    return text;
  }

  void ReportFrames() const {
    std::vector<double> ratios;
    std::string each;
    std::string memories;
    std::string starts;
    const std::vector<double> spanStarts = SpanStarts();
    for (size_t span = 0; span < withSound.spans.size(); ++span) {
      starts += fmt::format("{}{:.0f}", span == 0 ? "" : ", ", spanStarts[span]);
      ratios.push_back(withSound.spans[span].secondsPerFrame / replays[span].secondsPerFrame);
      each += fmt::format("{}{:.1f} against {:.1f} ms", span == 0 ? "" : ", ",
                          withSound.spans[span].secondsPerFrame * 1e3,
                          replays[span].secondsPerFrame * 1e3);
      memories += fmt::format("{}{:.0f} against {:.0f}", span == 0 ? "" : ", ",
                              withSound.spans[span].memory.total, replays[span].memory.total);
    }
    const double median = Median(ratios);
    std::cout << fmt::format(
        "Battle frame with a sound device in {} spans of {:.0f} s, from {} s into the battle, "
        "processor time a frame of the game against the bare replay of the frames that it drew "
        "in the same span: {}; {} of the replay's (limit {}): {}\n",
        options.windows, options.window, starts, each, MedianAndSpread(ratios, "{:.2f}"),
        kFrameLimit, Verdict(median <= kFrameLimit));
    std::cout << fmt::format("The replays' records, every third frame with its textures: {} MiB\n",
                             MedianAndSpread(recordMiB, "{:.0f}"));
    std::cout << fmt::format("Resident memory through each span, the median: {} MiB\n", memories);
    const auto rates = [](const std::vector<Rates>& spans) {
      std::vector<double> values;
      for (const Rates& span : spans) {
        values.push_back(span.framesPerSecond);
      }
      return MedianAndSpread(values, "{:.1f}");
    };
    std::cout << fmt::format("Frames a second: the game {}, the replay {}, without sound {}\n",
                             rates(withSound.spans), rates(replays), rates(silent.spans));
    if (withSound.late) {
      std::cout << fmt::format(
          "Battle frame in the last {:.0f} s: {:.1f} fps and {:.1f} ms of processor time a frame\n",
          options.window, withSound.late->framesPerSecond, withSound.late->secondsPerFrame * 1e3);
    }
    if (options.isBattleOnly) {
      return;
    }
    std::vector<double> withoutSound;
    for (size_t span = 0; span < silent.spans.size(); ++span) {
      withoutSound.push_back(silent.spans[span].secondsPerFrame /
                             withSound.spans[span].secondsPerFrame);
    }
    std::cout << fmt::format(
        "Without a sound device, processor time a frame: {} of the battle's with one\n",
        MedianAndSpread(withoutSound, "{:.2f}"));
  }

  void ReportMemory() const {
    const auto memory = [](const Resident& resident) {
      return fmt::format("{:.0f} MiB ({:.0f} anonymous)", resident.total, resident.anonymous);
    };
    const auto totals = [](const std::vector<Rates>& spans) {
      std::vector<double> values;
      for (const Rates& span : spans) {
        values.push_back(span.memory.total);
      }
      return MedianAndSpread(values, "{:.0f}");
    };
    const Resident inSpans = MemoryOf(withSound.spans);
    const Resident replay = MemoryOf(replays);
    std::cout << fmt::format(
        "Resident memory: {} at the login, {} in the lobby; read every {} s through each span of "
        "the battle, the median of each span's median {}, the spans' {} MiB\n",
        memory(withSound.atLogin), memory(withSound.inLobby), kMemoryEvery, memory(inSpans),
        totals(withSound.spans));
    if (withSound.late) {
      const double growth = withSound.late->memory.total - inSpans.total;
      std::cout << fmt::format(
          "Through the last span, after {:g} minutes: {}; {:+.1f} MiB from the spans of the "
          "first {} minutes (limit {:.0f} MiB): {}\n",
          options.minutes, memory(withSound.late->memory), growth, kEarlyMinutes, kGrowthLimitMiB,
          Verdict(growth < kGrowthLimitMiB));
    }
    const double ratio = inSpans.total / replay.total;
    std::cout << fmt::format(
        "Memory in the spans against the bare replay's through each of them, {:.0f} MiB (the "
        "spans' {} MiB): {:.2f} (limit {}): {}\n",
        replay.total, totals(replays), ratio, kMemoryLimit, Verdict(ratio <= kMemoryLimit));
    std::cout << fmt::format(
        "Of it, the pages that each process wrote (its heap and the data of its libraries, not the "
        "code and files that it maps): {:.0f} against {:.0f} MiB, {:.2f}\n",
        inSpans.written, replay.written, inSpans.written / replay.written);
    if (options.isBattleOnly) {
      return;
    }
    const Resident silentSpans = MemoryOf(silent.spans);
    std::cout << fmt::format(
        "Without a sound device: {} at the login, {} in the lobby, {} in the spans; {:+.1f} MiB "
        "beside the battle with one\n",
        memory(silent.atLogin), memory(silent.inLobby), memory(silentSpans),
        silentSpans.total - inSpans.total);
    const double tourRatio = tourEnd.total / inSpans.total;
    std::cout << fmt::format(
        "A tour of the windows with a sound device, {} rounds in {:.1f} minutes: {} after the "
        "first, {} at the end; {:.2f} of the battle's in its spans (limit {}): {}\n",
        tourRounds, tourMinutes, memory(tourFirstRound), memory(tourEnd), tourRatio, kTourLimit,
        Verdict(tourRatio <= kTourLimit));
  }

  Options options;
  Engine::TempFolder scratch;
  WayIn way;
  Tour tour;
  std::unique_ptr<Child> standin;
  Build own;
  std::unique_ptr<Child> otherStandin;
  std::optional<Build> other;
  Starts ownStarts;
  Starts otherStarts;
  std::vector<double> loveStarts;
  std::vector<double> startLoads;
  std::array<Ends, kAsks.size()> ends;
  std::vector<double> endLoads;
  int endsPlayed = 0;
  int windowWidth = 0;
  int windowHeight = 0;
  Battle withSound;
  Battle silent;
  std::vector<Rates> replays;
  std::vector<double> recordMiB;
  Resident tourFirstRound;
  Resident tourEnd;
  int tourRounds = 0;
  double tourMinutes = 0;
};

}  // namespace
}  // namespace Bench

int main(int argc, char** argv) try {
  Bench::Options options;
  CLI::App app("Plays the desktop program against a bare SDL replay and LÖVE, under a display");
  app.add_option("--minutes", options.minutes, "How long the battle and the tour last")
      ->capture_default_str()
      ->check(CLI::Range(3.0, 600.0));
  app.add_option("--window", options.window, "Seconds of each span of frames that is measured")
      ->capture_default_str()
      ->check(CLI::Range(5.0, 60.0));
  app.add_option("--windows", options.windows, "Spans of the battle that are measured")
      ->capture_default_str()
      ->check(CLI::Range(1, 20));
  app.add_option("--rounds", options.rounds,
                 "Rounds of starts and of ends, of which the median counts")
      ->capture_default_str()
      ->check(CLI::Range(1, 50));
  app.add_flag("--battle-only", options.isBattleOnly,
               "Plays only the battle against its replay: no starts, no ends, no tour");
  app.add_flag("--ends-only", options.isEndsOnly,
               "Times only the ends against LÖVE's: no starts, no battles, no tour")
      ->excludes("--battle-only");
  app.add_flag("--starts-only", options.isStartsOnly,
               "Times only the starts against LÖVE's: no battles, no ends, no tour")
      ->excludes("--battle-only", "--ends-only");
  app.add_option("--against", options.against,
                 "Another build's programs folder, whose starts alternate with this build's")
      ->check(CLI::ExistingDirectory);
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
