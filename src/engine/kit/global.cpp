#include "engine/kit/global.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <vector>

#include "engine/window/end_watch.h"

namespace Engine {
namespace {

std::vector<void (*)()>& Resets() {
  static std::vector<void (*)()> resets;
  return resets;
}

// Never destroyed, and never set back: what was left behind may run until the process ends.
constinit std::atomic<bool> isAnythingLeftBehind = false;

void FlushStandardStreams() {
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
}

}  // namespace

void OnTeardown(void (*reset)()) {
  Resets().push_back(reset);
}

bool Teardown() {
  // A destructor may bring an earlier global back; it then simply goes again.
  while (!Resets().empty()) {
    const auto reset = Resets().back();
    Resets().pop_back();
    reset();
  }
  return isAnythingLeftBehind.load();
}

void LeaveBehind() {
  isAnythingLeftBehind = true;
}

int EndProgram(int status) {
  EndWatch::AwaitTheSignalsLine();
  FlushStandardStreams();
  const bool isAnythingLeft = Teardown();
  // What the game logged before its state went is in the log already: the console's reset, which
  // comes after it, waits for its queue.
  FlushStandardStreams();
  EndWatch::StandDown();
  if (isAnythingLeft) {
    std::_Exit(status);
  }
  return status;
}

}  // namespace Engine
