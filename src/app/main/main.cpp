#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdlib>
#include <iostream>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/client.h"
#include "app/end_of_play.h"
#include "app/log_file.h"
#include "app/writable_folder.h"
#include "engine/audio/audio.h"
#include "engine/clock.h"
#include "engine/draw/sprite.h"
#include "engine/frame.h"
#include "engine/kit/global.h"
#include "engine/storage/files.h"
#include "engine/text/font.h"
#include "engine/window/desktop_window.h"
#include "engine/window/end_watch.h"
#include "engine/window/error_box.h"
#include "shell/launcher/kw_launcher.h"

namespace {

using namespace Engine;

// Large blocks, such as the graphics driver's textures and decoded pictures, go back to the system
// when they are freed. Left to itself, glibc raises this threshold after each such free, and the
// pictures after it take heap memory that fragments and is kept, so a long battle grew.
void ReturnLargeBlocksWhenFreed() {
#ifdef __GLIBC__
  constexpr int kLargeBlock = 128 * 1024;
  mallopt(M_MMAP_THRESHOLD, kLargeBlock);
#endif
}

// What pictures, windows and the graphics driver free lies in glibc's heaps, one a thread, which
// keep it for the next use; a player who goes from window to window frees more than the next
// window takes. So the free pages go back to the system after each sweep that gave pictures back
// (a second after a window closes or the battle ends), and every few seconds besides; and with
// them the pages of the font file that new glyphs have read.
void GiveFreedPagesBack() {
  constexpr double kSecondsBetween = 10;
  EveryFrame(FramePhase::End, [] {
    static double next = 0;
    static uint64_t sweeps = 0;
    const uint64_t sweepsNow = Sprite::SweepsThatGaveBack();
    if (sweepsNow != sweeps || Clock::HasReached(Clock::Time(), next)) {
      sweeps = sweepsNow;
      next = Clock::Time() + kSecondsBetween;
      Font::Get().LetPagesGo();
#ifdef __GLIBC__
      malloc_trim(0);
#endif
    }
  });
}

// Far longer than a search takes (a tenth of a second at the start), and short enough that the
// game ends within a second of the player's asking: less where the end's deadline leaves less.
constexpr auto kSoundSearchPatience = std::chrono::milliseconds(200);

// The folders come first: without them the game can neither keep its files nor say what went
// wrong, and a player who started it from a launcher sees no standard error. The lock comes before
// the log, so that a second game on the folder writes nothing there; a log that would write over a
// file of the folder's is refused before both.
Console::Sink OpenFolders(const App::ClientOptions& options, const std::filesystem::path& log) {
  if (!log.empty()) {
    App::RequireALogOfItsOwn(log, options.writable);
  }
  App::ClaimWritableFolder(options.writable);
  return log.empty() ? App::LogTo(options.writable / "tavrel.log", App::LogName::Own)
                     : App::LogTo(log, App::LogName::Chosen);
}

constexpr const char* kCannotStart = "星穹猎手无法启动";

int CannotStart(const std::filesystem::filesystem_error& error) {
  std::cerr << "tavrel: " << error.what() << '\n';
  // The system's own words too, which the player can look up or pass on.
  ShowErrorBox(kCannotStart, App::DescribeUnwritable(error) + "\n\n" + error.what());
  return 1;
}

int CannotStart(const App::FolderRefused& refused) {
  std::cerr << "tavrel: " << refused.what() << '\n';
  ShowErrorBox(kCannotStart, refused.ForPlayer());
  return 1;
}

void Play(const App::ClientOptions& options, Console::Sink log) {
  // Aside, so that a log on a stalled disk, or a FIFO whose reader has stopped, freezes no frame.
  Console::SetSink(std::move(log), Console::Delivery::Aside);
  // The client starts first, so that the window decodes the loading screen's pictures while it
  // opens.
  App::StartClient(options);
  GiveFreedPagesBack();
  DesktopWindow window("Tavrel 星穹猎手");
  Audio::OpenDeviceAside([] { std::cerr << "tavrel: no sound device, so the game is silent\n"; });
  // However this ends, the search is over before the window takes SDL down. One that is stuck in
  // the system's sound (a sound server that takes the connection and never answers) cannot be
  // taken down under it, so it is left behind, and the game ends there as it does with any job
  // left behind.
  App::PlayThenEnd(
      [&] { window.Run(); },
      [] { return Audio::EndSearch(EndWatch::Within(kSoundSearchPatience, EndWatch::kLogShare)); });
}

}  // namespace

int main(int argc, char** argv) try {
  // Before anything starts a thread, so that every thread leaves the signals to the one that
  // waits for them.
  EndWatch::WatchSignals();
  ReturnLargeBlocksWhenFreed();
  App::ClientOptions options{.writable = Folders::Writable()};
  std::filesystem::path log;

  CLI::App app("Tavrel, an arcade shooter. It needs a file server and a game server: see ./play.");
  app.add_option("--data", options.writable,
                 "The folder for downloads and preferences, which one game at a time may use")
      ->capture_default_str();
  app.add_option("--log", log, "The log file; by default tavrel.log in that folder");
  app.add_option("--file-server", options.fileServer,
                 "The file server's URL. Other addresses on the same server move with it");
  app.add_option("--config", options.gameConfig, "A GameConfig.json in place of the packaged one");
  app.add_option("--settings", options.localSettings,
                 "A LocalSettings.json in place of the packaged one");
  app.add_option("--packaged", options.packaged, "The packaged folder, if it is not beside bin/");
  app.set_version_flag("--version", KwFramework::KwLauncher::Version);
  const std::map<std::string, App::StartScene> scenes{
      {"loading", App::StartScene::Loading},
      {"preconfig", App::StartScene::Preconfig},
      {"tests", App::StartScene::EditorTests},
      {"hotfix-tests", App::StartScene::HotfixTests}};
  // For the scripts that start the game (./play), whose player may see no terminal.
  std::string refusal;
  app.add_option("--cannot-start", refusal,
                 "Shows this text in the game's box that says why it cannot start, and ends");
  std::string scene = "loading";
  app.add_option("--scene", scene, "A developer's start scene in place of the loading screen")
      ->check(CLI::IsMember(scenes));
  // As every return of `main`, through the program's end (a `--help`, a bad option).
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return EndProgram(app.exit(error));
  }
  if (!refusal.empty()) {
    ShowErrorBox(kCannotStart, refusal);
    return EndProgram(1);
  }
  options.scene = scenes.at(scene);
  // The texts that name the folder name it as the player can find it.
  options.writable = App::FromTheRoot(options.writable);

  Console::Sink sink;
  try {
    sink = OpenFolders(options, log);
  } catch (const std::filesystem::filesystem_error& error) {
    return EndProgram(CannotStart(error));
  } catch (const App::FolderRefused& refused) {
    return EndProgram(CannotStart(refused));
  }
  Play(options, std::move(sink));
  return EndProgram(0);
} catch (const std::exception& error) {
  std::cerr << "tavrel: " << error.what() << '\n';
  return EndProgram(1);
}
