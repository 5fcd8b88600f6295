#include "engine/kit/global.h"

#include <vector>

namespace Engine {
namespace {

std::vector<void (*)()>& Resets() {
  static std::vector<void (*)()> resets;
  return resets;
}

}  // namespace

void OnTeardown(void (*reset)()) {
  Resets().push_back(reset);
}

void Teardown() {
  // A destructor may bring an earlier global back; it then simply goes again.
  while (!Resets().empty()) {
    const auto reset = Resets().back();
    Resets().pop_back();
    reset();
  }
}

}  // namespace Engine
