#include "app/end_of_play.h"

#include <exception>

#include "engine/console.h"
#include "engine/kit/global.h"

namespace App {

// What `play` threw is caught before the end, not met by a destructor while it unwinds: ending
// there would lose the message and report success.
void PlayThenEnd(const std::function<void()>& play, const std::function<bool()>& hasEnded) {
  std::exception_ptr failure;
  try {
    play();
  } catch (...) {
    failure = std::current_exception();
  }
  if (!hasEnded()) {
    Engine::Console::Warning("the search for a sound device did not end; the game ends without it");
    Engine::LeaveBehind();
    if (failure) {
      Engine::Console::Exception(failure);
    }
    Engine::EndProgram(failure ? 1 : 0);
  }
  if (failure) {
    std::rethrow_exception(failure);
  }
}

}  // namespace App
