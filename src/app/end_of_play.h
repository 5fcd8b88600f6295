// The end of the desktop program's main loop, however it ended: a job that the window must not take
// SDL down under (the search for a sound device, stuck in the system's sound), and an exception
// that escaped the loop.
#pragma once

#include <functional>

namespace App {

// Runs `play`, then `hasEnded`. Where that says that the job is stuck, the program ends here, with
// the job left behind (`Engine::EndProgram`): with status 1 and the exception logged (and so on
// standard error) where `play` threw, and with 0 otherwise. Where the job has ended, an exception
// of `play` goes on to the caller.
void PlayThenEnd(const std::function<void()>& play, const std::function<bool()>& hasEnded);

}  // namespace App
