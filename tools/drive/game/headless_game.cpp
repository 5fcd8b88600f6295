#include "drive/game/headless_game.h"

#include <thread>

#include "account/host/desktop_host.h"
#include "engine/clock.h"
#include "engine/frame.h"
#include "engine/kit/global.h"
#include "engine/random.h"
#include "engine/storage/files.h"

namespace Drive {

using namespace Engine;

namespace {

// Frames take no real time, but a server in another process needs some in which to answer.
constexpr std::chrono::milliseconds kPauseForOtherServer{2};

}  // namespace

HeadlessGame::HeadlessGame(GameOptions gameOptions)
    : options(WithDefaults(std::move(gameOptions))),
      standin({.package = options.packaged,
               .realm = options.realm,
               .seed = options.seed,
               .date = options.utcMilliseconds / 1000}),
      utcMilliseconds(options.utcMilliseconds) {}

HeadlessGame::~HeadlessGame() {
  QuitClient();
}

// Runs while `options` is being initialised, and may fill `scratch` only because that member is
// declared, and so constructed, before `options`.
GameOptions HeadlessGame::WithDefaults(GameOptions given) {
  if (given.data.empty()) {
    given.data = scratch.emplace().Path();
  }
  if (given.packaged.empty()) {
    given.packaged = Folders::Packaged();
  }
  return given;
}

void HeadlessGame::StartClient(Boot boot, App::StartScene scene) {
  QuitClient();
  hasClient = true;
  // This counts into the current host's list, so it starts over with each client. Calls kept from
  // an earlier client stay in `untakenHostCalls`.
  takenHostCalls = 0;
  ForgetPause();
  if (options.log) {
    Console::SetSink(options.log);
  }
  Clock::SetVirtual(utcMilliseconds);
  Random::Seed(options.seed);
  // Ahead of the client's own sockets, so that a request is answered in the next frame.
  EveryFrame(FramePhase::Input, [this] { PollServers(); });
  App::StartClient(
      {.packaged = options.packaged,
       .writable = options.data,
       .gameConfig = options.gameConfig,
       .localSettings = options.localSettings,
       .fileServer = options.fileServer.empty() ? standin.Http().Url() : options.fileServer,
       .skipUpdate = boot == Boot::Quick,
       .scene = scene});
}

bool HeadlessGame::WaitUntilRunning(double seconds) {
  return WaitUntil(App::IsRunning, seconds);
}

void HeadlessGame::QuitClient() {
  if (hasClient) {
    ReportQuit();
  }
  KillClient();
}

void HeadlessGame::KillClient() {
  // The exchange makes a second call, such as the destructor's after a kill, skip the saving and
  // keep the earlier time.
  if (std::exchange(hasClient, false)) {
    utcMilliseconds = Clock::UtcMilliseconds();
    KeepHostCalls();
  }
  Teardown();
}

void HeadlessGame::KeepHostCalls() {
  if (const auto host = Desktop::DesktopHost::Current()) {
    // With five calls noted and three taken, this copies indexes 3 and 4 and moves the count to
    // five.
    for (size_t i = takenHostCalls; i < host->calls.size(); ++i) {
      untakenHostCalls.push_back({host->calls[i].method, host->calls[i].arguments});
    }
    takenHostCalls = host->calls.size();
  }
}

std::vector<HostCall> HeadlessGame::TakeHostCalls() {
  if (hasClient && !Desktop::DesktopHost::Current()) {
    return Driver::TakeHostCalls();
  }
  KeepHostCalls();
  return std::exchange(untakenHostCalls, {});
}

void HeadlessGame::PollServers() {
  standin.Poll(Clock::DeltaTime());
  // Another file server's settings name its own game server.
  if (!options.realm.empty() || !options.fileServer.empty()) {
    std::this_thread::sleep_for(kPauseForOtherServer);
  }
}

}  // namespace Drive
