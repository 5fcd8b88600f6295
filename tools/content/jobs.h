// Running the outside programs that make pictures and sounds: in parallel, and only after a change.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Content {

struct Command {
  // What to blame when it fails.
  std::string origin;
  std::vector<std::string> arguments;
};

struct Job {
  std::filesystem::path output;
  // The stem of the job's scratch files.
  std::filesystem::path scratch;
  // Written to `scratch` before the commands run.
  std::string input;
  std::vector<Command> commands;
};

// Runs the jobs whose input or commands differ from their last success, and returns the failures.
std::vector<std::string> RunJobs(const std::vector<Job>& jobs);

// Empty when there is no such file.
std::string ReadText(const std::filesystem::path& path);
// Leaves a file that already has this content untouched.
void UpdateFile(const std::filesystem::path& path, const std::string& content);

}  // namespace Content
