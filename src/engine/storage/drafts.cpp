#include "engine/storage/drafts.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <limits>
#include <map>
#include <mutex>
#include <ranges>
#include <utility>
#include <vector>

#include "engine/storage/descriptor.h"
#include "engine/storage/files.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// A draft is named ".draft-PROCESS-WRITER-N": the process that writes it, a name that the writer
// drew at random for its lock file in that folder, ".draft-PROCESS-WRITER.lock", and a number of
// its own. Only the lock tells whether the writer runs: a process id names another process, or
// none, in another process-id namespace.
constexpr std::string_view kDraftPrefix = ".draft-";
constexpr std::string_view kLockSuffix = ".lock";
// Hexadecimal digits of the writer's name. No start of the older names is that long.
constexpr size_t kWriterDigits = 16;
// Older versions named a draft ".draft-PROCESS-STARTED-N", with when the process started in the
// system's ticks since boot, and before that ".draft-PROCESS-N" alone, so a draft of the latter is
// judged by its age as well: far longer than writing any file of the game's takes.
constexpr auto kUnstampedDraftLife = std::chrono::minutes(1);

// When `process` started, the 22nd field of its stat line. The second, its name, may hold spaces
// and brackets, so the fields are counted from the last bracket. None where the process has ended
// or its line cannot be read.
std::optional<unsigned long long> StartOf(pid_t process) {
  constexpr size_t kMostStatBytes = 4096;
  const std::optional<std::string> line =
      ReadFile("/proc/" + std::to_string(process) + "/stat", kMostStatBytes);
  const size_t nameEnd = line ? line->rfind(')') : std::string::npos;
  if (nameEnd == std::string::npos) {
    return std::nullopt;
  }
  constexpr size_t kStartAfterName = 19;
  size_t field = 0;
  for (const auto piece : std::views::split(std::string_view(*line).substr(nameEnd + 1), ' ')) {
    const std::string_view text(piece.begin(), piece.end());
    if (text.empty()) {
      continue;
    }
    if (field++ == kStartAfterName) {
      unsigned long long start = 0;
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), start);
      return error == std::errc() ? std::optional(start) : std::nullopt;
    }
  }
  return std::nullopt;
}

// The lock files that this process holds, one a folder while it has drafts there. Never destroyed,
// as a worker may still write while the program ends.
struct Writers {
  struct Lock {
    Descriptor file;
    std::string writer;
    int holders = 0;
  };

  std::mutex mutex;
  pid_t process = 0;
  std::map<std::pair<dev_t, ino_t>, Lock> folders;
  // ".draft-PROCESS-STARTED-", for drafts without a lock.
  std::string unlockedPrefix;
};

Writers& TheWriters() {
  static Writers& writers = *new Writers;
  return writers;
}

// The locks of the parent are its own: a child that fork makes lets its copies go, which leaves
// the parent's locks as they are.
void TakeOverAfterFork(Writers& writers) {
  if (const pid_t own = getpid(); own != writers.process) {
    writers.process = own;
    writers.folders.clear();
    writers.unlockedPrefix = fmt::format("{}{}-{}-", kDraftPrefix, own, StartOf(own).value_or(0));
  }
}

std::string LockFileOf(std::string_view writer) {
  return fmt::format("{}{}{}", kDraftPrefix, writer, kLockSuffix);
}

std::string RandomWriter() {
  unsigned long long drawn = 0;
  if (getrandom(&drawn, sizeof drawn, 0) != sizeof drawn) {
    static std::atomic<unsigned long long> counter = 0;
    drawn = static_cast<unsigned long long>(
                std::chrono::steady_clock::now().time_since_epoch().count()) ^
            (++counter << 48);
  }
  return fmt::format("{}-{:0{}x}", getpid(), drawn, kWriterDigits);
}

// Whether the lock file's name in `folder` still names the file that `lock` holds: a player may
// have removed it, or a sweep that locked it first.
bool IsStillNamed(int folder, const Writers::Lock& lock) {
  struct stat named{};
  struct stat held{};
  return fstatat(folder, LockFileOf(lock.writer).c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         fstat(lock.file.Get(), &held) == 0 && named.st_ino == held.st_ino &&
         named.st_dev == held.st_dev;
}

// An open file description's lock of the whole file, which another description of the same file
// cannot take, in this process or in any other, until the last descriptor of it is closed.
bool TryLock(int file) {
  struct flock whole{};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  return fcntl(file, F_OFD_SETLK, &whole) == 0;
}

// A new lock file in `folder`, locked; none where the folder or its filesystem gives none.
std::optional<Writers::Lock> MakeLock(int folder) {
  constexpr int kAttempts = 8;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    Writers::Lock lock;
    lock.writer = RandomWriter();
    lock.file = Descriptor(openat(folder, LockFileOf(lock.writer).c_str(),
                                  O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (lock.file.Get() < 0) {
      if (errno == EEXIST) {
        continue;
      }
      return std::nullopt;
    }
    // A sweep may have taken the new file for a left-over one, and locked or removed it already:
    // it removes the file, and the writer draws another name.
    if (!TryLock(lock.file.Get())) {
      if (errno == EAGAIN || errno == EACCES) {
        continue;
      }
      unlinkat(folder, LockFileOf(lock.writer).c_str(), 0);
      return std::nullopt;
    }
    if (IsStillNamed(folder, lock)) {
      return std::optional<Writers::Lock>(std::move(lock));
    }
  }
  return std::nullopt;
}

// What the sweep knows of the lock files that it has met.
class LockJudge {
 public:
  // Whether a writer holds the lock file `file`. One that nobody holds stays locked by the sweep
  // until it ends, so that no new writer takes it meanwhile.
  bool IsHeld(const fs::path& file) {
    const auto [known, isNew] = judged.try_emplace(file);
    if (isNew) {
      known->second = Judge(file);
    }
    return known->second.isHeld;
  }

  // The lock files that nobody holds, which go once their drafts have gone.
  std::vector<fs::path> LeftOver() const {
    std::vector<fs::path> files;
    for (const auto& [file, verdict] : judged) {
      if (!verdict.isHeld && verdict.held.Get() >= 0) {
        files.push_back(file);
      }
    }
    return files;
  }

 private:
  struct Verdict {
    bool isHeld = true;
    Descriptor held;
  };

  // A file that cannot be opened is held, but where it is missing: one of another user's, or one
  // on a filesystem without locks, may be in use.
  static Verdict Judge(const fs::path& file) {
    Verdict verdict;
    Descriptor opened(open(file.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status{};
    if (opened.Get() < 0) {
      verdict.isHeld = errno != ENOENT;
    } else if (fstat(opened.Get(), &status) == 0 && S_ISREG(status.st_mode) &&
               TryLock(opened.Get())) {
      verdict.isHeld = false;
      verdict.held = std::move(opened);
    }
    return verdict;
  }

  std::map<fs::path, Verdict> judged;
};

// The pieces of a draft's name between its dashes.
std::vector<std::string_view> PiecesOf(std::string_view name) {
  std::vector<std::string_view> pieces;
  for (const auto piece : std::views::split(name.substr(kDraftPrefix.size()), '-')) {
    pieces.emplace_back(piece.begin(), piece.end());
  }
  return pieces;
}

bool IsNumber(std::string_view text, unsigned long long& number) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size();
}

bool IsWriter(std::string_view text) {
  return text.size() == kWriterDigits &&
         text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// A draft of an older version names the process that wrote it, and when it started. While that
// process runs (a second game in the same folder, or another thread of this one), it may yet
// rename the draft, however long ago the draft was written: a hard-linked draft carries the date
// of the file that it names.
bool MayStillBeRenamedByProcess(const fs::directory_entry& draft,
                                const std::vector<std::string_view>& pieces) {
  std::vector<unsigned long long> numbers(pieces.size());
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (!IsNumber(pieces[i], numbers[i])) {
      return false;
    }
  }
  if (numbers.size() < 2 || numbers.size() > 3 || numbers[0] == 0 ||
      numbers[0] > static_cast<unsigned long long>(std::numeric_limits<pid_t>::max())) {
    return false;
  }
  const auto writer = static_cast<pid_t>(numbers[0]);
  // Another user's process cannot be signalled, but it runs.
  if (kill(writer, 0) != 0 && errno != EPERM) {
    return false;
  }
  if (numbers.size() == 3) {
    // Where a start could not be read, the process that runs is taken to be the writer.
    const std::optional<unsigned long long> started = StartOf(writer);
    return !started || numbers[1] == 0 || *started == numbers[1];
  }
  std::error_code error;
  const auto written = draft.last_write_time(error);
  return !error && fs::file_time_type::clock::now() - written < kUnstampedDraftLife;
}

// Whether the writer of a draft may still rename it.
bool MayStillBeRenamed(const fs::directory_entry& draft, LockJudge& locks) {
  const std::string name = draft.path().filename().string();
  const std::vector<std::string_view> pieces = PiecesOf(name);
  if (pieces.size() == 3 && IsWriter(pieces[1])) {
    const std::string writer = fmt::format("{}-{}", pieces[0], pieces[1]);
    return locks.IsHeld(draft.path().parent_path() / LockFileOf(writer));
  }
  return MayStillBeRenamedByProcess(draft, pieces);
}

}  // namespace

DraftLock::DraftLock(int folder) : folder(folder) {
  struct stat status{};
  if (fstat(folder, &status) != 0) {
    return;
  }
  device = status.st_dev;
  node = status.st_ino;
  Writers& writers = TheWriters();
  const std::scoped_lock lock(writers.mutex);
  TakeOverAfterFork(writers);
  Writers::Lock& held = writers.folders[{device, node}];
  if (held.holders == 0 || !IsStillNamed(folder, held)) {
    // Drafts of a lock file that has gone were at risk already; the new one keeps those to come.
    std::optional<Writers::Lock> made = MakeLock(folder);
    if (!made) {
      if (held.holders == 0) {
        writers.folders.erase({device, node});
      }
      return;
    }
    held.file = std::move(made->file);
    held.writer = std::move(made->writer);
  }
  ++held.holders;
  writer = held.writer;
}

DraftLock::~DraftLock() {
  if (writer.empty()) {
    return;
  }
  Writers& writers = TheWriters();
  const std::scoped_lock lock(writers.mutex);
  const auto held = writers.folders.find({device, node});
  if (held == writers.folders.end() || --held->second.holders > 0) {
    return;
  }
  // Removed while it is still locked, so that no sweep judges it meanwhile.
  if (IsStillNamed(folder, held->second)) {
    unlinkat(folder, LockFileOf(held->second.writer).c_str(), 0);
  }
  writers.folders.erase(held);
}

std::string DraftLock::NextName() const {
  static std::atomic<unsigned> counter = 0;
  const unsigned number = ++counter;
  if (!writer.empty()) {
    return fmt::format("{}{}-{}", kDraftPrefix, writer, number);
  }
  Writers& writers = TheWriters();
  const std::scoped_lock lock(writers.mutex);
  TakeOverAfterFork(writers);
  return writers.unlockedPrefix + std::to_string(number);
}

void RemoveDrafts(const fs::path& folder) {
  std::error_code error;
  LockJudge locks;
  std::vector<fs::path> drafts;
  // A folder that cannot be read, or a file that has gone meanwhile, is passed over.
  for (auto entry = fs::recursive_directory_iterator(
           folder, fs::directory_options::skip_permission_denied, error);
       !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
    std::error_code gone;
    const std::string name = entry->path().filename().string();
    if (!name.starts_with(kDraftPrefix) || !entry->is_regular_file(gone)) {
      continue;
    }
    if (name.ends_with(kLockSuffix)) {
      // Never a draft: it goes with the last of its drafts, once its writer has ended.
      locks.IsHeld(entry->path());
    } else if (!MayStillBeRenamed(*entry, locks)) {
      drafts.push_back(entry->path());
    }
  }
  for (const fs::path& draft : drafts) {
    fs::remove(draft, error);
  }
  // Each still locked by the sweep.
  for (const fs::path& lock : locks.LeftOver()) {
    fs::remove(lock, error);
  }
}

}  // namespace Engine
