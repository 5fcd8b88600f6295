// For the desktop benchmark, which counts the frames shown: with TAVREL_FRAME_REPORT naming a file,
// a line is added to it every second, the monotonic clock's seconds and the frames shown so far.
// It needs nothing else of the engine, so that the benchmark's bare SDL replay reports alike.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace Engine {

class FrameReport {
 public:
  FrameReport() {
    if (const char* path = std::getenv("TAVREL_FRAME_REPORT")) {
      file = std::fopen(path, "a");
    }
  }
  FrameReport(const FrameReport&) = delete;
  FrameReport& operator=(const FrameReport&) = delete;
  ~FrameReport() {
    if (file) {
      std::fclose(file);
    }
  }

  void Count(std::chrono::steady_clock::time_point now) {
    ++frames;
    if (file && now >= next) {
      const double seconds = std::chrono::duration<double>(now.time_since_epoch()).count();
      std::fprintf(file, "%.6f %llu\n", seconds, frames);
      std::fflush(file);
      next = now + std::chrono::seconds(1);
    }
  }

 private:
  std::FILE* file = nullptr;
  unsigned long long frames = 0;
  std::chrono::steady_clock::time_point next;
};

}  // namespace Engine
