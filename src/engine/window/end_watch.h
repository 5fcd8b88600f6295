// How the desktop program ends once it is asked to, by a signal (SIGTERM, SIGINT, or SIGHUP from a
// closed terminal) or by a close of its window: the game's own end, and where that has not
// finished in time (the game's thread held by a stalled disk, say), the watchdog's. A signal is
// taken off the game's thread and starts the watchdog at once; a close comes only through SDL's
// events, which the game's thread polls, so it starts the watchdog once that thread has seen it,
// counted from when SDL saw the close. After the ask the frame makes no further awaited disk call
// (AwaitedDisk), so the end begins within one call of it.
// That thread leaves the first-run copy, the update, the preferences and the saved login to
// workers and the log to a thread of its own, awaits its other file calls (the archives, the
// database) on the disk's thread, and looks for a close while it waits for either (AwaitedDisk).
// Before the window is open, only a signal can ask for the end.
#pragma once

#include <chrono>

namespace Engine::EndWatch {

// One deadline for the game's own end, counted from the ask (a signal's arrival, or a close as SDL
// saw it): the last frame, the search for a sound device, the jobs' teardown and the log's each
// wait only for what is left of it (`Within`). The waits before the log's leave it `kLogShare`,
// in which it takes the lines of what they gave up. The watchdog comes `kExitMargin` after the
// deadline, for the end's steps after its last wait, and then gives the log's last line
// `kLogPatience`: the log may lie on the stalled disk too, and the process ends all the same.
// What is left of the second is the system's, which takes down a process whose window has gone in
// tens of milliseconds.
inline constexpr std::chrono::milliseconds kEndPatience{700};
inline constexpr std::chrono::milliseconds kLogShare{100};
inline constexpr std::chrono::milliseconds kExitMargin{150};
inline constexpr std::chrono::milliseconds kPatience = kEndPatience + kExitMargin;
inline constexpr std::chrono::milliseconds kLogPatience{50};

// The status of an end by the watchdog after a close; after a signal it is 128 and the signal's
// number, as a shell reports a process that the signal ended.
inline constexpr int kStatusAfterClose = 1;

// Blocks the three signals in the calling thread, and so in every thread started after it (but
// those that the program was started to ignore, which stay ignored): call it first in `main`,
// before anything starts a thread. A thread of its own then takes them; each asks
// the game to quit (`IsAskedToQuit`) and starts the watchdog. Until this is called, `Start` does
// nothing, so tests and tools that never call it keep the system's ways.
void WatchSignals();

// Starts the watchdog, once (for a close, from the game's thread once it has seen it, with the
// time at which it came): where the process has not ended `kPatience` after `asked`, it logs so,
// waits for that line `kLogPatience` at most, and ends the process with `std::_Exit`. From any
// thread.
void Start(std::chrono::steady_clock::time_point asked = std::chrono::steady_clock::now());

// How long a wait of the end may take: `patience`, or less where the end has been asked for, so
// that it ends `kept` before the end's deadline at the latest (never less than nothing).
std::chrono::milliseconds Within(std::chrono::milliseconds patience,
                                 std::chrono::milliseconds kept = {});

// Waits while the signal thread writes its line, so that a game that saw the ask and ends at once
// keeps the line in its log: `EndProgram` calls it before the console goes with the teardown. A
// line held by a stalled log is given up with the process, by the watchdog, which runs from the
// ask on.
void AwaitTheSignalsLine();

// Says that the game's own end has finished (`EndProgram` has torn it down): the watchdog ends
// nothing from then on, and neither it nor the signal thread logs any more, since the console goes
// with the statics. What is left of the exit is the C library's (and a sanitizer's count of leaks,
// or its pause at the exit, which may outlast the watchdog's patience). Where the watchdog has
// begun to end the process already, this waits for that end.
void StandDown();

// Whether a signal has asked the game to quit. From any thread.
bool IsAskedToQuit();

// A descriptor that becomes readable once a signal has asked the game to quit, for a program that
// waits for input between frames (the driver, for its next command); -1 until `WatchSignals`.
int AskedToQuitDescriptor();

}  // namespace Engine::EndWatch
