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
void RequestQuit() {
  Global<Quit>().requested = true;
  EndWatch::Start();
}

bool IsQuitRequested() {
  return Global<Quit>().requested || EndWatch::IsAskedToQuit();
}

}  // namespace Engine
