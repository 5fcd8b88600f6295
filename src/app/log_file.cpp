#include "app/log_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "engine/storage/descriptor.h"

namespace App {
namespace {

namespace fs = std::filesystem;
using Engine::Descriptor;
using Engine::LogLevel;

// A collector started beside the game has this long to open its FIFO for reading.
constexpr auto kWaitForReader = std::chrono::seconds(2);
constexpr auto kReaderPoll = std::chrono::milliseconds(20);

fs::filesystem_error CannotWrite(const fs::path& file, int error) {
  return {"cannot write the log", file, std::error_code(error, std::generic_category())};
}

fs::path Older(const fs::path& file, int generation) {
  return fs::path(file) += "." + std::to_string(generation);
}

// What lies at a name, seen without following a link. A file with a second name is a link too:
// what is written to it shows under the other.
enum class Found { Nothing, File, Folder, Other };

Found WhatIsAt(const fs::path& file) {
  struct stat status{};
  if (lstat(file.c_str(), &status) != 0) {
    return Found::Nothing;
  }
  if (S_ISREG(status.st_mode) && status.st_nlink == 1) {
    return Found::File;
  }
  return S_ISDIR(status.st_mode) ? Found::Folder : Found::Other;
}

// A new file, its owner's alone, made only where nothing is, so that no link is followed.
Descriptor MakeFile(const fs::path& file) {
  constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_APPEND | O_CLOEXEC;
  return Descriptor(open(file.c_str(), kFlags, 0600));
}

// A FIFO that nobody reads would hold the open for ever, so the wait for a reader is bounded;
// after the open, writes wait for the reader as they would for a disk.
Descriptor OpenAsItIs(const fs::path& file) {
  constexpr int kFlags = O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC | O_NONBLOCK;
  const auto giveUp = std::chrono::steady_clock::now() + kWaitForReader;
  Descriptor opened(open(file.c_str(), kFlags));
  while (opened.Get() < 0 && errno == ENXIO && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(kReaderPoll);
    opened = Descriptor(open(file.c_str(), kFlags));
  }
  if (opened.Get() >= 0) {
    fcntl(opened.Get(), F_SETFL, fcntl(opened.Get(), F_GETFL) & ~O_NONBLOCK);
  }
  return opened;
}

// A write to a FIFO whose reader has gone raises SIGPIPE, which would end the game. While this
// lives, the write fails with EPIPE instead, and the signal is taken back.
class SigpipeHeld {
 public:
  SigpipeHeld() {
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    wasPending = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipe, &before);
  }
  SigpipeHeld(const SigpipeHeld&) = delete;
  SigpipeHeld& operator=(const SigpipeHeld&) = delete;
  ~SigpipeHeld() { pthread_sigmask(SIG_SETMASK, &before, nullptr); }

  void TakeBack() const {
    if (!wasPending) {
      const timespec none{};
      sigtimedwait(&pipe, nullptr, &none);
    }
  }

 private:
  sigset_t pipe;
  sigset_t before;
  bool wasPending = false;
};

// Writes what it can of `bytes`; a line that cannot be written whole (a full disk, a device that
// refuses it, a reader gone) is cut short or lost, and the game goes on. The count written, and
// the error that stopped it.
std::pair<size_t, int> WriteWhole(const WriteCall& write, int descriptor, std::string_view bytes,
                                  bool isPipe) {
  const std::optional<SigpipeHeld> held = isPipe ? std::make_optional<SigpipeHeld>() : std::nullopt;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = write(descriptor, bytes.data() + done, bytes.size() - done);
    if (written > 0) {
      done += static_cast<size_t>(written);
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else {
      const int error = written < 0 ? errno : ENOSPC;
      if (error == EPIPE && held) {
        held->TakeBack();
      }
      return {done, error};
    }
  }
  return {done, 0};
}

class LogFile {
 public:
  LogFile(fs::path file, LogName name, uintmax_t limit, WriteCall write)
      : file(std::move(file)), limit(limit), write(write ? std::move(write) : WriteCall(::write)) {
    if (this->file.has_parent_path()) {
      fs::create_directories(this->file.parent_path());
    }
    Open(name);
  }

  // A line cut short is ended before the next one kept, which follows the count of those lost.
  void Write(std::string_view line) {
    if (rotates && written > 0 && written + line.size() + 1 > limit) {
      Rotate();
    }
    std::string text;
    if (lost > 0) {
      text = fmt::format("{}{} lines of the log were lost here: {}\n", isCut ? "\n" : "", lost,
                         std::strerror(lostTo));
    }
    text += line;
    text += '\n';
    const auto [done, error] = WriteWhole(write, descriptor.Get(), text, isPipe);
    written += done;
    if (error == 0) {
      lost = 0;
      isCut = false;
      return;
    }
    ++lost;
    lostTo = error;
    if (done > 0) {
      isCut = text[done - 1] != '\n';
    }
  }

 private:
  void Open(LogName name) {
    Found found = WhatIsAt(file);
    if (found == Found::File && !ShiftAside()) {
      descriptor = OpenFileSeen();
      if (descriptor.Get() >= 0) {
        return;
      }
      const int error = errno;
      // Something else has taken the file's place since the check: it is handled as that.
      found = WhatIsAt(file);
      if (found == Found::File) {
        throw CannotWrite(file, error);
      }
    }
    if (found == Found::Folder) {
      throw CannotWrite(file, EISDIR);
    }
    if (found == Found::Other && name == LogName::Chosen) {
      descriptor = OpenAsItIs(file);
      rotates = false;
    } else {
      if (found == Found::Other) {
        unlink(file.c_str());
      }
      descriptor = MakeFile(file);
    }
    if (descriptor.Get() < 0) {
      throw CannotWrite(file, errno);
    }
    // The other ways open or make a regular file.
    if (!rotates) {
      struct stat opened{};
      isPipe = fstat(descriptor.Get(), &opened) != 0 || S_ISFIFO(opened.st_mode) ||
               S_ISSOCK(opened.st_mode);
    }
  }

  // The regular file of its own that the check saw, opened without waiting: a FIFO put in its
  // place since would hold a blocking open for ever. Nothing where anything else is there now.
  Descriptor OpenFileSeen() const {
    constexpr int kFlags = O_WRONLY | O_APPEND | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC | O_NONBLOCK;
    Descriptor opened(open(file.c_str(), kFlags));
    if (opened.Get() < 0) {
      return opened;
    }
    struct stat status{};
    if (fstat(opened.Get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_nlink != 1) {
      opened = Descriptor();
      errno = EEXIST;
      return opened;
    }
    fcntl(opened.Get(), F_SETFL, fcntl(opened.Get(), F_GETFL) & ~O_NONBLOCK);
    return opened;
  }

  // Keeps the file before this one at ".1", and the one before that at ".2".
  bool ShiftAside() {
    if (WhatIsAt(Older(file, 1)) == Found::File) {
      rename(Older(file, 1).c_str(), Older(file, 2).c_str());
    }
    return rename(file.c_str(), Older(file, 1).c_str()) == 0;
  }

  // After the first time in a run, ".2" holds the run before's last file and stays. A file that
  // cannot be moved aside goes on growing: a line lost weighs more than a large log.
  void Rotate() {
    written = 0;
    const Found found = WhatIsAt(file);
    if (found == Found::File) {
      const bool moved =
          hasRotated ? rename(file.c_str(), Older(file, 1).c_str()) == 0 : ShiftAside();
      if (!moved) {
        return;
      }
      hasRotated = true;
    } else if (found != Found::Nothing) {
      return;
    }
    if (Descriptor fresh = MakeFile(file); fresh.Get() >= 0) {
      descriptor = std::move(fresh);
    }
  }

  const fs::path file;
  const uintmax_t limit;
  Descriptor descriptor;
  // Only a regular file of the game's own is ever moved.
  bool rotates = true;
  bool hasRotated = false;
  // Only a pipe's write can raise SIGPIPE, and only a log opened as it is can be one.
  bool isPipe = false;
  uintmax_t written = 0;
  const WriteCall write;
  // Lines not written whole since the last one that was, and whether the last write stopped
  // within a line, which the next one ends first.
  size_t lost = 0;
  int lostTo = 0;
  bool isCut = false;
};

}  // namespace

Engine::Console::Sink LogTo(const fs::path& file, LogName name, uintmax_t limit, WriteCall write) {
  const auto log =
      file.empty() ? nullptr : std::make_shared<LogFile>(file, name, limit, std::move(write));
  return [log](LogLevel level, std::string_view text) {
    if (log) {
      log->Write(text);
    }
    if (level == LogLevel::Exception) {
      std::cerr << text << '\n';
    }
  };
}

}  // namespace App
