// tavrel-content SOURCES ASSETS SCRATCH: the build step that makes the assets.
#include <fmt/format.h>

#include <string_view>

#include "content/compiler.h"
#include "engine/kit/global.h"

namespace {

constexpr std::string_view kUsage = "Usage: tavrel-content SOURCES ASSETS SCRATCH\n";

// Begins with a line break, which sets it apart from the usage line printed before it.
constexpr std::string_view kAbout = R"(
Makes the game's assets from its content folder: templates become trees of nodes, vector art
becomes pictures, sound recipes become sounds, and routes, clips and data are converted or copied.
The build runs it (target assets); docs/content.md describes the sources and what they become.

  SOURCES  the content folder
  ASSETS   where the assets and their index.json go; it holds nothing else afterwards
  SCRATCH  a folder for work in between, kept so that the next run redoes only what changed

It runs rsvg-convert for the pictures and sox for the sounds. A fault is printed with its file and
line, and the program then ends with status 1.
)";

}  // namespace

// The handler around the whole body turns an exception into a message and status 1, the same
// status as for returned faults. Status 2 is kept for a wrong number of arguments.
int main(int count, char** arguments) try {
  if (count == 2 &&
      (std::string_view(arguments[1]) == "--help" || std::string_view(arguments[1]) == "-h")) {
    fmt::print("{}{}", kUsage, kAbout);
    return 0;
  }
  // The program's own name counts as one, so 4 means three folders.
  if (count != 4) {
    fmt::print(stderr, "{}Run with --help for more.\n", kUsage);
    return 2;
  }
  const auto faults = Content::Compile({arguments[1], arguments[2], arguments[3]});
  for (const std::string& fault : faults) {
    fmt::print(stderr, "error: {}\n", fault);
  }
  // Reached only when Compile returns, with or without faults; help, usage and exceptions leave
  // without it.
  Engine::Teardown();
  return faults.empty() ? 0 : 1;
} catch (const std::exception& failure) {
  fmt::print(stderr, "error: {}\n", failure.what());
  return 1;
}
