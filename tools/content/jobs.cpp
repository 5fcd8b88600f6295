/*
 * Runs jobs on several threads and skips those already done. RunIfChanged compares a fingerprint
 * of the job's input and commands with the one in its stamp file; if they differ or the output is
 * gone, it writes the input, runs the commands in order and writes the stamp. A job that throws is
 * reported, and the others go on.
 */
#include "content/jobs.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "content/element.h"
#include "engine/storage/files.h"

namespace Content {
namespace {

namespace fs = std::filesystem;

void Run(Command command, const std::string& log) {
  // The spawn call needs writable pointers with a null at the end. They point into command, which
  // is this function's own copy.
  std::vector<char*> arguments;
  for (std::string& argument : command.arguments) {
    arguments.push_back(argument.data());
  }
  arguments.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t child = 0;
  const int refusal =
      posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (refusal != 0) {
    throw SourceError(command.origin, fmt::format("cannot start {}", arguments[0]));
  }
  int status = 0;
  // A status other than 0 is a failure, be it an exit code or a signal. The log holds what the
  // program wrote to stderr.
  if (waitpid(child, &status, 0) != child || status != 0) {
    throw SourceError(command.origin, fmt::format("{} failed: {}", arguments[0], ReadText(log)));
  }
}

std::string Fingerprint(const Job& job) {
  std::string recipe = job.input;
  for (const Command& command : job.commands) {
    recipe += fmt::format("\n{}", fmt::join(command.arguments, " "));
  }
  return std::to_string(std::hash<std::string>()(recipe));
}

void RunIfChanged(const Job& job) {
  const std::string stamp = job.scratch.string() + ".done";
  const std::string fingerprint = Fingerprint(job);
  if (fs::exists(job.output) && ReadText(stamp) == fingerprint) {
    return;
  }
  // Removed before the work and written again after the last command, so a run that fails or is
  // broken off is not taken for done.
  fs::remove(stamp);
  fs::create_directories(job.output.parent_path());
  UpdateFile(job.scratch, job.input);
  for (const Command& command : job.commands) {
    Run(command, job.scratch.string() + ".log");
  }
  UpdateFile(stamp, fingerprint);
}

}  // namespace

std::vector<std::string> RunJobs(const std::vector<Job>& jobs) {
  std::vector<std::string> failures(jobs.size());
  std::atomic<size_t> next = 0;
  const auto work = [&] {
    for (size_t i = next++; i < jobs.size(); i = next++) {
      try {
        RunIfChanged(jobs[i]);
      } catch (const std::exception& failure) {
        // Each index is drawn by one worker, so no two write to the same entry and no lock is
        // needed.
        failures[i] = failure.what();
      }
    }
  };
  std::vector<std::jthread> workers(std::max(1u, std::thread::hardware_concurrency()));
  for (std::jthread& worker : workers) {
    worker = std::jthread(work);
  }
  // Joins the workers, which must be over before the failures are trimmed and returned.
  workers.clear();
  std::erase(failures, "");
  return failures;
}

std::string ReadText(const fs::path& path) {
  return Engine::ReadFile(path).value_or("");
}

void UpdateFile(const fs::path& path, const std::string& content) {
  if (fs::exists(path) && ReadText(path) == content) {
    return;
  }
  fs::create_directories(path.parent_path());
  if (!(std::ofstream(path, std::ios::binary) << content << std::flush)) {
    throw std::runtime_error(fmt::format("cannot write {}", path.string()));
  }
}

}  // namespace Content
