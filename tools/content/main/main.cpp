// tavrel-content SOURCES ASSETS SCRATCH: the build step that makes the assets.
#include <fmt/format.h>

#include "content/compiler.h"
#include "engine/kit/global.h"

int main(int count, char** arguments) try {
  if (count != 4) {
    fmt::print(stderr, "Usage: tavrel-content SOURCES ASSETS SCRATCH\n");
    return 2;
  }
  const auto faults = Content::Compile({arguments[1], arguments[2], arguments[3]});
  for (const std::string& fault : faults) {
    fmt::print(stderr, "error: {}\n", fault);
  }
  Engine::Teardown();
  return faults.empty() ? 0 : 1;
} catch (const std::exception& failure) {
  fmt::print(stderr, "error: {}\n", failure.what());
  return 1;
}
