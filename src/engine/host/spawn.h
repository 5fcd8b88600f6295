// Starts another program (a browser for an address, a tool of the developer's), with the signals
// that the game blocks for its own signal thread unblocked again: a program started with SIGTERM
// blocked would never end by it.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

struct SpawnOptions {
  // Empty: the game's own.
  std::filesystem::path folder;
  // -1: the game's own.
  int output = -1;
  int errors = -1;
};

// Looks `command`'s first word up on PATH; no shell reads the words. Throws `std::system_error`
// where the program cannot start.
pid_t Spawn(std::vector<std::string> command, const SpawnOptions& options = {});

// Waits for `process` to end; true where it ended with 0.
bool EndsWell(pid_t process);

// Waits for `process` to end on a thread of its own, so that a program that nobody waits for does
// not stay in the process table.
void ReapWhenEnded(pid_t process);

// Starts `command`, and reaps it when it ends.
void SpawnAndForget(std::vector<std::string> command);

}  // namespace Engine
