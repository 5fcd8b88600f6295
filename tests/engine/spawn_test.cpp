// Programs that the game starts, such as the system's opener of an address, begin with no signal
// blocked, though every thread of the game blocks the signals that end it.
#include "engine/host/spawn.h"

#include <pthread.h>
#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/storage/files.h"
#include "engine/storage/temp_folder.h"
#include "support/engine_test.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class SpawnTest : public Testing::EngineTest {
 protected:
  SpawnTest() {
    fs::create_symlink(TAVREL_SIGNAL_MASK_PROBE, programs.Path() / "xdg-open");
    const char* path = getenv("PATH");
    formerPath = path ? path : "";
    setenv("PATH", (programs.Path().string() + ":" + formerPath).c_str(), 1);
    setenv("TAVREL_SIGNAL_MASK_FILE", said.c_str(), 1);
    sigset_t endSignals;
    sigemptyset(&endSignals);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
      sigaddset(&endSignals, signal);
    }
    pthread_sigmask(SIG_BLOCK, &endSignals, &formerMask);
  }
  ~SpawnTest() override {
    pthread_sigmask(SIG_SETMASK, &formerMask, nullptr);
    setenv("PATH", formerPath.c_str(), 1);
    unsetenv("TAVREL_SIGNAL_MASK_FILE");
  }

  // What the started program said, ten seconds at most after its start.
  std::string WhatItSaid() const {
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < end) {
      if (const auto text = ReadFile(said); text && text->ends_with('\n')) {
        return *text;
      }
      std::this_thread::sleep_for(10ms);
    }
    return "";
  }

  TempFolder programs;
  fs::path said = programs.Path() / "said.txt";
  std::string formerPath;
  sigset_t formerMask{};
};

TEST_F(SpawnTest, AStartedProgramHasNoSignalBlocked) {
  SpawnAndForget({"xdg-open", "https://pay.example/order"});
  EXPECT_EQ(WhatItSaid(), "SigBlk:\t0000000000000000\n");

  fs::remove(said);
  EXPECT_TRUE(EndsWell(Spawn({"xdg-open"}, {.folder = programs.Path()})));
  EXPECT_EQ(WhatItSaid(), "SigBlk:\t0000000000000000\n");
}

TEST_F(SpawnTest, AProgramThatCannotStartThrows) {
  EXPECT_THROW(Spawn({"no-such-program-of-the-game"}), std::system_error);
}

}  // namespace
}  // namespace Engine
