// The log file that the desktop program and the driver write: bounded, kept across starts, and
// never written through a link that lies in the place of the game's own file.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>

#include "engine/console.h"

namespace App {

// A log file stops at this size: the next line begins a new one, and the full one becomes the
// file's name with ".1". The first file that fills in a run first moves the one before it to ".2",
// so that the last file of the run before stays there, whatever the length of this run.
inline constexpr uintmax_t kLogLimit = 8 * 1024 * 1024;

// Who chose the log's name, which decides what is done with whatever is already there.
enum class LogName {
  // The game's own, in its writable folder. A regular file there is the run before's log, and
  // becomes ".1"; anything else (a link, a hard link, a FIFO) is removed, and a new file made.
  Own,
  // The user's, with `--log`. A regular file is treated as the game's own; a link, a hard link, a
  // FIFO or a device is written as it is, appended to, and never truncated or moved.
  Chosen,
};

// How a line reaches the file, for a test: the system's `write` where none is given.
using WriteCall = std::function<ssize_t(int descriptor, const void* bytes, size_t count)>;

// A sink that writes the whole log to `file`, if one is named, and exceptions to standard error.
// Throws std::filesystem::filesystem_error when the file cannot be written, and when nothing reads
// a FIFO that it names for two seconds. A line that the file does not take whole (a full disk) is
// lost, or cut short; the next line that it takes ends the cut one first, and is preceded by a line
// that says how many were lost and why.
Engine::Console::Sink LogTo(const std::filesystem::path& file, LogName name,
                            uintmax_t limit = kLogLimit, WriteCall write = {});

}  // namespace App
