// The engine's log, and the guard that turns an escaping exception into an entry of it.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Info, Warning, Error, Exception };

namespace Console {

using Sink = std::function<void(LogLevel level, std::string_view text)>;

// Until a sink is set, and after teardown, entries go to standard error. Entries may come from any
// thread; the sink gets them one at a time. Set it on the game's thread.
void SetSink(Sink sink);

void Write(LogLevel level, std::string_view text);
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Exception(const std::exception& error);
void Exception(const std::exception_ptr& error);

}  // namespace Console

// "Type: message", followed by the same for each nested cause.
std::string Describe(const std::exception& error);

// The dispatch boundary: runs game code and logs what it throws. False when it threw.
template <class Function>
bool Guarded(Function&& function) {
  try {
    function();
    return true;
  } catch (...) {
    Console::Exception(std::current_exception());
    return false;
  }
}

}  // namespace Engine
