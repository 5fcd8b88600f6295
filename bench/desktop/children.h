// The programs that the desktop benchmark starts, and what it reads of them from /proc.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Bench {

// A program of its own process, ended (SIGTERM, then SIGKILL) when this goes.
class Child {
 public:
  // `environment` holds "NAME=VALUE" entries added to this process's. With `isPiped`, the
  // program's standard output can be read a line at a time. Its errors go to `errors`, or nowhere.
  Child(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
        bool isPiped = false, const std::filesystem::path& errors = {});
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child();

  pid_t Pid() const { return pid; }
  // Empty if no line comes within `seconds` or the program has closed its output.
  std::optional<std::string> ReadLine(double seconds);
  void Signal(int signal) const;
  bool HasExited();
  // Whether it ends within `seconds`; waitpid is asked every 2 ms, so it is seen that late at most.
  bool EndsWithin(double seconds);
  // How it ended, once it has.
  std::string Ending() const;
  // Whether it has exited with status 0.
  bool HasSucceeded() const;
  // Ends it and waits for it.
  void End();

 private:
  pid_t pid = -1;
  int output = -1;
  std::string unread;
  bool isReaped = false;
  int status = 0;
};

// Runs a program to its end and returns its standard output; throws if it fails.
std::string RunToEnd(const std::vector<std::string>& arguments);

// Of every thread of the process, in seconds.
double ProcessorSeconds(pid_t pid);

struct Resident {
  double total = 0;
  double anonymous = 0;
  // The pages that the process has written, its own and those it shares: what it holds beyond the
  // code and files that it maps, which the system can read again. Not the dirty pages of the maps
  // in smaps: a program just built has its own pages dirty in the system's cache until they reach
  // the disk, though it never wrote them.
  double written = 0;
};
// VmRSS, RssAnon, and RssAnon with RssShmem, in MiB.
Resident ResidentMemory(pid_t pid);

// The monotonic clock, in seconds, as the frame reports have it.
double Now();
void Sleep(double seconds);

// The last line that a frame report holds: the clock's seconds and the frames shown so far.
struct FrameCount {
  double seconds = 0;
  double frames = 0;
};
std::optional<FrameCount> LastReported(const std::filesystem::path& report);
// Waits for a line newer than `after`.
FrameCount NextReported(const std::filesystem::path& report, double after, double seconds = 10);

// Whether `text` occurs in the file, reading on from `offset`, which moves to the end.
bool Appears(const std::filesystem::path& file, const std::string& text, size_t& offset);

}  // namespace Bench
