#include "drive/game/headless_game.h"

#include <thread>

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
               .date = kFirstUtcMilliseconds / 1000}) {}

HeadlessGame::~HeadlessGame() {
  QuitClient();
}

GameOptions HeadlessGame::WithDefaults(GameOptions given) const {
  if (given.data.empty()) {
    given.data = scratch.Path();
  }
  if (given.packaged.empty()) {
    given.packaged = Folders::Packaged();
  }
  return given;
}

void HeadlessGame::StartClient(Boot boot, App::StartScene scene) {
  QuitClient();
  hasClient = true;
  if (options.log) {
    Console::SetSink(options.log);
  }
  Clock::SetVirtual(utcMilliseconds);
  Random::Seed(options.seed);
  // Ahead of the client's own sockets, so that a request is answered in the next frame.
  EveryFrame(FramePhase::Input, [this] { PollServers(); });
  App::StartClient({.packaged = options.packaged,
                    .writable = options.data,
                    .fileServer = standin.Http().Url(),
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
  if (std::exchange(hasClient, false)) {
    utcMilliseconds = Clock::UtcMilliseconds();
  }
  Teardown();
}

void HeadlessGame::PollServers() {
  standin.Poll(Clock::DeltaTime());
  if (!options.realm.empty()) {
    std::this_thread::sleep_for(kPauseForOtherServer);
  }
}

}  // namespace Drive
