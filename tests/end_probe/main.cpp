// end-probe MODE LOG: takes its signals and ends as the desktop program does, running frames
// until it is asked to quit, with its log in LOG. The game's thread is held in its first frame
// for ten seconds (as by a read from a stalled disk) where MODE says so:
//   quiet        nothing holds it
//   held         the first frame holds it
//   closed-held  the first frame asks to quit, as a close of the window does, and then holds it
//   log-held     as held, with the log's writer held besides (a log on the stalled disk)
//   log-locked   nothing holds it, but the log's writer is held until the game's thread has seen
//                the ask to quit (ten seconds at most)
//   stood-down   quiet, and after its end it says "stood down" and waits a second before it
//                returns, as a program whose statics are destroyed while a signal comes
//   write-held   a job holds a setting's write for ten seconds, and the last frame after the ask
//                takes 0.4 s, so that teardown begins late
// It says "playing" on standard output once its frames are about to begin, and "held" once the
// first frame holds the game's thread (with write-held, once the job holds the write).
#include <chrono>
#include <condition_variable>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

#include "app/log_file.h"
#include "engine/background/background.h"
#include "engine/console.h"
#include "engine/frame.h"
#include "engine/kit/global.h"
#include "engine/window/desktop_window.h"
#include "engine/window/end_watch.h"

namespace {

using namespace Engine;
using namespace std::chrono_literals;

constexpr auto kHold = 10s;
constexpr auto kLastFrame = 400ms;
constexpr std::string_view kHeldSetting = "the setting Volume was not saved";

// As a write of the preferences that a stalled disk holds.
void HoldAWrite() {
  Background::Run([](std::stop_token) {
    const Background::AtStake stake([] { return std::string(kHeldSetting); });
    std::cout << "held" << std::endl;
    std::this_thread::sleep_for(kHold);
  });
}
constexpr double kFrameSeconds = 0.01;

void HoldTheFirstFrame(bool asksToQuit) {
  EveryFrame(FramePhase::Update, [asksToQuit] {
    static bool held = false;
    if (!std::exchange(held, true)) {
      if (asksToQuit) {
        RequestQuit();
      }
      std::cout << "held" << std::endl;
      std::this_thread::sleep_for(kHold);
    }
  });
}

// Far more than a pipe holds, so that the log's writer stays blocked.
void HoldTheLog() {
  std::thread([] { Console::Info(std::string(1 << 20, 'x')); }).detach();
}

// Whether the game's thread has seen the ask to quit, for the job that holds the log's lock.
struct SeenAsk {
  std::mutex mutex;
  std::condition_variable changed;
  bool isSeen = false;
};

SeenAsk& TheSeenAsk() {
  static SeenAsk* const seen = new SeenAsk();
  return *seen;
}

void SayTheAskIsSeen() {
  SeenAsk& seen = TheSeenAsk();
  const std::scoped_lock lock(seen.mutex);
  seen.isSeen = true;
  seen.changed.notify_all();
}

constexpr std::string_view kHoldingLine = "a line that holds the log";

// The log's writer gives the sink one entry at a time, so a sink that waits holds every other one.
Console::Sink HeldUntilTheAskIsSeen(Console::Sink sink) {
  return [sink = std::move(sink)](LogLevel level, std::string_view text) {
    if (text == kHoldingLine) {
      SeenAsk& seen = TheSeenAsk();
      std::unique_lock lock(seen.mutex);
      seen.changed.wait_for(lock, kHold, [&] { return seen.isSeen; });
    }
    sink(level, text);
  };
}

}  // namespace

int main(int count, char** arguments) {
  EndWatch::WatchSignals();
  if (count != 3) {
    std::cerr << "usage: end-probe quiet|held|closed-held|log-held|log-locked|stood-down|"
                 "write-held LOG\n";
    return EndProgram(2);
  }
  const std::string mode = arguments[1];
  Console::Sink sink = App::LogTo(arguments[2], App::LogName::Chosen);
  if (mode == "log-locked") {
    sink = HeldUntilTheAskIsSeen(std::move(sink));
  }
  Console::SetSink(std::move(sink), Console::Delivery::Aside);
  if (mode == "held" || mode == "closed-held" || mode == "log-held") {
    HoldTheFirstFrame(mode == "closed-held");
  }
  Console::Info("playing");
  std::cout << "playing" << std::endl;
  if (mode == "log-held") {
    HoldTheLog();
  }
  if (mode == "log-locked") {
    std::thread([] { Console::Info(kHoldingLine); }).detach();
  }
  if (mode == "write-held") {
    HoldAWrite();
  }
  while (!IsQuitRequested()) {
    RunFrame(kFrameSeconds);
    std::this_thread::sleep_for(std::chrono::duration<double>(kFrameSeconds));
  }
  SayTheAskIsSeen();
  if (mode == "write-held") {
    std::this_thread::sleep_for(kLastFrame);
  }
  Console::Info("the game ended by itself");
  const int status = EndProgram(0);
  if (mode == "stood-down") {
    std::cout << "stood down" << std::endl;
    std::this_thread::sleep_for(1s);
  }
  return status;
}
