// The log of both layers. A text alone is written as it stands; with arguments it is a pattern.
#pragma once

#include <exception>
#include <string_view>

#include "core/namespaces.h"
#include "core/text/dumper.h"
#include "core/text/format.h"
#include "engine/console.h"

namespace Zo {

template <class Layer>
class Log {
 public:
  static void Trace(std::string_view text, const auto&... args) { Info(text, args...); }
  static void Debug(std::string_view text, const auto&... args) { Info(text, args...); }
  static void Info(std::string_view text, const auto&... args) {
    Write(LogLevel::Info, text, args...);
  }
  static void Warning(std::string_view text, const auto&... args) {
    Write(LogLevel::Warning, text, args...);
  }
  static void Error(std::string_view text, const auto&... args) {
    Write(LogLevel::Error, text, args...);
  }
  // This level is switched off.
  static void Fatal(std::string_view, const auto&...) {}

  // An exception entry in the model layer, an error line in the hotfix layer.
  static void Error(const std::exception& error);
  static void Error(const std::exception_ptr& error);

  // An info line in yellow.
  static void VqInfo(std::string_view text) { Info("<color=#FFFF00>{0}</color>", text); }

  static void Msg(const auto& message) { Debug(Dumper::DumpAsString(message)); }

  // Runs game code and logs what it throws.
  static void Guarded(auto&& function) {
    try {
      function();
    } catch (...) {
      Error(std::current_exception());
    }
  }

 private:
  static void Write(LogLevel level, std::string_view text, const auto&... args) {
    if constexpr (sizeof...(args) == 0) {
      Console::Write(level, text);
    } else {
      Console::Write(level, Format(text, args...));
    }
  }
};

}  // namespace Zo

namespace ZoHotfix {

// Mixed into an exception that comes out of the script VM.
struct ScriptStackTrace {
  std::string StackTrace;
};

namespace ExceptionHelper {

// The exception's text, after the script's stack trace when the script VM is in use.
std::string ToStr(const std::exception& error);

}  // namespace ExceptionHelper
}  // namespace ZoHotfix
