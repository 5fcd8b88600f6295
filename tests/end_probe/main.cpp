// end-probe MODE LOG: takes its signals and ends as the desktop program does, running frames
// until it is asked to quit, with its log in LOG. The game's thread is held in its first frame
// for ten seconds (as by a read from a stalled disk) where MODE says so:
//   quiet        nothing holds it
//   held         the first frame holds it
//   closed-held  the first frame asks to quit, as a close of the window does, and then holds it
//   log-held     as held, with a job that holds the log besides (a log on the stalled disk)
// It says "playing" on standard output once its frames are about to begin.
#include <chrono>
#include <iostream>
#include <string>
#include <thread>

#include "app/log_file.h"
#include "engine/console.h"
#include "engine/frame.h"
#include "engine/kit/global.h"
#include "engine/window/desktop_window.h"
#include "engine/window/end_watch.h"

namespace {

using namespace Engine;
using namespace std::chrono_literals;

constexpr auto kHold = 10s;
constexpr double kFrameSeconds = 0.01;

void HoldTheFirstFrame(bool asksToQuit) {
  EveryFrame(FramePhase::Update, [asksToQuit] {
    static bool held = false;
    if (!std::exchange(held, true)) {
      if (asksToQuit) {
        RequestQuit();
      }
      std::this_thread::sleep_for(kHold);
    }
  });
}

// Far more than a pipe holds, so that the writer stays blocked with the log's lock.
void HoldTheLog() {
  std::thread([] { Console::Info(std::string(1 << 20, 'x')); }).detach();
}

}  // namespace

int main(int count, char** arguments) {
  EndWatch::WatchSignals();
  if (count != 3) {
    std::cerr << "usage: end-probe quiet|held|closed-held|log-held LOG\n";
    return 2;
  }
  const std::string mode = arguments[1];
  Console::SetSink(App::LogTo(arguments[2], App::LogName::Chosen));
  if (mode != "quiet") {
    HoldTheFirstFrame(mode == "closed-held");
  }
  Console::Info("playing");
  std::cout << "playing" << std::endl;
  if (mode == "log-held") {
    HoldTheLog();
  }
  while (!IsQuitRequested()) {
    RunFrame(kFrameSeconds);
    std::this_thread::sleep_for(std::chrono::duration<double>(kFrameSeconds));
  }
  Console::Info("the game ended by itself");
  return EndProgram(0);
}
