// The engine's log, and the guard that turns an escaping exception into an entry of it.
#pragma once

#include <chrono>
#include <cstddef>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Info, Warning, Error, Exception };

namespace Console {

using Sink = std::function<void(LogLevel level, std::string_view text)>;

// How entries reach the sink.
enum class Delivery {
  // Through the thread that writes each, while the others wait: the entry is there when `Write`
  // returns, and a sink that waits holds every thread that logs.
  Direct,
  // Through a thread of the console's own, in order: `Write` only queues the entry, so a sink
  // held by a stalled disk (or a FIFO whose reader has stopped reading) holds no thread that logs.
  // The queue holds `kMostQueuedBytes` at most, each entry counting its text and `kEntryCost`
  // besides, so that many short or empty entries are bounded too. Past that, an ordinary entry is
  // lost; an error or an exception is never lost to the bound, and takes the place of the oldest
  // ordinary entries queued (only errors, then, may go past it). The sink is told how many were
  // lost before the next entry that it gets. An error or an exception waits `kErrorPatience` at
  // most for the sink, so that a crash that follows it keeps it, but not while the sink has kept
  // one waiting in vain and taken nothing since; a crash loses the other entries still queued.
  // Teardown gives the queue `kTeardownPatience` in all to reach the sink and end, or what is left
  // of the end's deadline where that is sooner (EndWatch), and leaves the thread behind where it
  // has not.
  Aside,
};

inline constexpr size_t kMostQueuedBytes = size_t{1} << 20;
inline constexpr size_t kEntryCost = 64;
inline constexpr std::chrono::milliseconds kErrorPatience{50};
inline constexpr std::chrono::milliseconds kTeardownPatience{250};

// Until a sink is set, and after teardown, entries go directly to standard error. Entries may come
// from any thread; the sink gets them one at a time. Set it on the game's thread.
void SetSink(Sink sink, Delivery delivery = Delivery::Direct);

// Waits until every entry written before has reached the sink, `patience` at most. True when
// they have; always at once for a direct sink. From any thread.
bool Drain(std::chrono::milliseconds patience);

void Write(LogLevel level, std::string_view text);
// Writes the entry and waits until it and those before it have reached the sink, `patience` at
// most, however the sink waits: a direct one is written on a thread of its own. True when they
// have. From any thread.
bool WriteWithin(LogLevel level, std::string_view text, std::chrono::milliseconds patience);
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Exception(const std::exception& error);
void Exception(const std::exception_ptr& error);

}  // namespace Console

// What a call that the end refuses throws (a disk call that the frame would begin once the game is
// asked to end, AwaitedDisk): it unwinds the frame to the dispatch boundary, which lets it go, and
// `Exception` logs no entry for it wherever it is caught, as the end has logged its own.
class EndRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "Type: message", followed by the same for each nested cause.
std::string Describe(const std::exception& error);

// The dispatch boundary: runs game code and logs what it throws. False when it threw.
template <class Function>
bool Guarded(Function&& function) {
  try {
    function();
    return true;
  } catch (const EndRefused&) {
    return false;
  } catch (...) {
    Console::Exception(std::current_exception());
    return false;
  }
}

}  // namespace Engine
