#include "engine/storage/drafts.h"

#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <unordered_set>
#include <vector>

#include "engine/storage/files.h"
#include "engine/storage/folder_lock.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// A draft is named ".draft-PROCESS-N". The sweep goes by the prefix alone, so drafts named by
// older versions (".draft-PROCESS-WRITER-N" with its ".lock" file, ".draft-PROCESS-STARTED-N")
// go too.
constexpr std::string_view kDraftPrefix = ".draft-";
// Far longer than any write of the game's takes, on a disk that takes seconds a call.
constexpr auto kSharedDraftLife = std::chrono::hours(1);

// The drafts that this process may still rename. Never destroyed, as a worker may still write
// while the program ends.
struct DraftsInFlight {
  std::mutex mutex;
  std::unordered_set<std::string> names;
};

DraftsInFlight& InFlight() {
  static DraftsInFlight& drafts = *new DraftsInFlight;
  return drafts;
}

std::atomic<bool> otherWritersMayRun = false;

bool IsInFlight(const std::string& name) {
  DraftsInFlight& drafts = InFlight();
  const std::scoped_lock lock(drafts.mutex);
  return drafts.names.contains(name);
}

// Whether nothing has changed the draft for long, a link to it included: its status's time
// (ctime), which the system sets at each write and each new name, and which nobody can set back,
// unlike the date of its content that a hard-linked draft shares with the file it names.
bool HasLongBeenLeft(const fs::path& draft) {
  struct stat status{};
  if (lstat(draft.c_str(), &status) != 0) {
    return false;
  }
  const auto changed = std::chrono::system_clock::time_point(
      std::chrono::seconds(status.st_ctim.tv_sec) +
      std::chrono::duration_cast<std::chrono::system_clock::duration>(
          std::chrono::nanoseconds(status.st_ctim.tv_nsec)));
  return std::chrono::system_clock::now() - changed > kSharedDraftLife;
}

// A sub-folder with a lock file of its own is the writable folder of another game (one given
// `--data` inside this one), whose writers may be alive whatever this folder's lock says. Its
// drafts are that game's own start's to sweep.
bool IsAnotherGamesFolder(const fs::path& folder) {
  struct stat status{};
  return lstat((folder / kFolderLockName).c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool MayBeSwept(const fs::path& draft) {
  // A name in flight is never drawn again, so one that is not in flight now never will be.
  return !IsInFlight(draft.filename().string()) &&
         (!AreOtherWritersAllowed() || HasLongBeenLeft(draft));
}

}  // namespace

DraftName::DraftName() {
  Redraw();
}

DraftName::~DraftName() {
  DraftsInFlight& drafts = InFlight();
  const std::scoped_lock lock(drafts.mutex);
  drafts.names.erase(name);
}

void DraftName::Redraw() {
  static std::atomic<unsigned long long> counter = 0;
  std::string next = fmt::format("{}{}-{}", kDraftPrefix, getpid(), ++counter);
  DraftsInFlight& drafts = InFlight();
  const std::scoped_lock lock(drafts.mutex);
  drafts.names.erase(name);
  name = std::move(next);
  drafts.names.insert(name);
}

void AllowForOtherWriters(bool mayWrite) {
  otherWritersMayRun = mayWrite;
}

bool AreOtherWritersAllowed() {
  return otherWritersMayRun;
}

void RemoveDrafts(const fs::path& folder) {
  std::error_code error;
  std::vector<fs::path> drafts;
  // A folder that cannot be read, or a file that has gone meanwhile, is passed over.
  for (auto entry = fs::recursive_directory_iterator(
           folder, fs::directory_options::skip_permission_denied, error);
       !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
    std::error_code gone;
    if (entry->is_directory(gone) && IsAnotherGamesFolder(entry->path())) {
      entry.disable_recursion_pending();
    } else if (entry->path().filename().string().starts_with(kDraftPrefix) &&
               entry->is_regular_file(gone)) {
      drafts.push_back(entry->path());
    }
  }
  for (const fs::path& draft : drafts) {
    if (MayBeSwept(draft)) {
      fs::remove(draft, error);
    }
  }
}

}  // namespace Engine
