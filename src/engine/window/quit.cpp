#include "engine/kit/global.h"
#include "engine/window/desktop_window.h"

namespace Engine {
namespace {

struct Quit {
  bool requested = false;
};

}  // namespace

void RequestQuit() {
  Global<Quit>().requested = true;
}

bool IsQuitRequested() {
  return Global<Quit>().requested;
}

}  // namespace Engine
