#include "engine/kit/global.h"
#include "engine/window/desktop_window.h"
#include "engine/window/end_watch.h"

namespace Engine {
namespace {

struct Quit {
  bool requested = false;
};

}  // namespace

// However the end was asked for, it has the watchdog's bound from here.
void RequestQuit(std::chrono::steady_clock::time_point asked) {
  Global<Quit>().requested = true;
  EndWatch::Start(asked);
}

bool IsQuitRequested() {
  return Global<Quit>().requested || EndWatch::IsAskedToQuit();
}

}  // namespace Engine
