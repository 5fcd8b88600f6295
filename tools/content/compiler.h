// Turns the content folder into assets. docs/content.md describes both.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Content {

struct Folders {
  std::filesystem::path sources;
  // Holds the assets and their "index.json" afterwards, and nothing else.
  std::filesystem::path assets;
  std::filesystem::path scratch;
};

// Returns the faults, each beginning with a file and a line. Only what changed is written again.
std::vector<std::string> Compile(const Folders& folders);

}  // namespace Content
