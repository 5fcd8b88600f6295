#include "engine/console.h"

#include <cstdio>
#include <mutex>

#include "engine/kit/errors.h"
#include "engine/kit/global.h"

namespace Engine {
namespace {

void ToStandardError(LogLevel /*level*/, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fputc('\n', stderr);
}

// Entries come from any thread, one at a time. It outlives teardown, which only gives the sink
// back, because a job of the background's may write while teardown waits for it.
struct Output {
  std::recursive_mutex mutex;
  Console::Sink sink = ToStandardError;
  bool isReset = true;
};

Output& TheOutput() {
  static Output output;
  return output;
}

}  // namespace

void Console::SetSink(Sink sink) {
  Output& output = TheOutput();
  const std::scoped_lock lock(output.mutex);
  output.sink = std::move(sink);
  if (std::exchange(output.isReset, false)) {
    OnTeardown([] {
      Output& output = TheOutput();
      const std::scoped_lock lock(output.mutex);
      output.sink = ToStandardError;
      output.isReset = true;
    });
  }
}

// A sink that writes an entry itself (a failing write that is logged) is let through.
void Console::Write(LogLevel level, std::string_view text) {
  Output& output = TheOutput();
  const std::scoped_lock lock(output.mutex);
  output.sink(level, text);
}

void Console::Info(std::string_view text) {
  Write(LogLevel::Info, text);
}

void Console::Warning(std::string_view text) {
  Write(LogLevel::Warning, text);
}

void Console::Error(std::string_view text) {
  Write(LogLevel::Error, text);
}

void Console::Exception(const std::exception& error) {
  Write(LogLevel::Exception, Describe(error));
}

void Console::Exception(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& known) {
    Exception(known);
  } catch (...) {
    Write(LogLevel::Exception, "an exception of unknown type");
  }
}

std::string Describe(const std::exception& error) {
  // std::throw_with_nested throws a library class derived from the one that it was given.
  constexpr std::string_view kWrapper = "std._Nested_exception<";
  std::string text = FullTypeName(typeid(error));
  if (text.starts_with(kWrapper)) {
    text = text.substr(kWrapper.size(), text.size() - kWrapper.size() - 1);
  }
  text += std::string(": ") + error.what();
  try {
    std::rethrow_if_nested(error);
  } catch (const std::exception& cause) {
    text += " ---> " + Describe(cause);
  } catch (...) {
  }
  return text;
}

}  // namespace Engine
