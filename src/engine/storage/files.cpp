#include "engine/storage/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <ranges>
#include <utility>
#include <vector>

#include "engine/kit/global.h"
#include "engine/storage/descriptor.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

struct ChosenFolders {
  std::optional<fs::path> packaged;
  std::optional<fs::path> writable;
};

fs::path PathFromEnvironment(const char* variable) {
  const char* value = std::getenv(variable);
  return value ? value : "";
}

fs::path DefaultWritable() {
  // The XDG convention has a relative path ignored.
  const fs::path data = PathFromEnvironment("XDG_DATA_HOME");
  return (data.is_absolute() ? data : PathFromEnvironment("HOME") / ".local/share") / "tavrel";
}

fs::path DefaultPackaged() {
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "packaged";
}

bool WriteToDisk(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written >= 0) {
      bytes.remove_prefix(static_cast<size_t>(written));
    } else if (errno != EINTR) {
      return false;
    }
  }
  return fsync(descriptor) == 0;
}

fs::filesystem_error CannotWrite(const fs::path& file, int error) {
  return {"cannot write", file, std::error_code(error, std::generic_category())};
}

constexpr std::string_view kDraftPrefix = ".draft-";
// Far longer than writing any file of the game's takes.
constexpr auto kDraftLife = std::chrono::minutes(1);

// The pieces of a relative path, without empty ones and ".".
std::vector<std::string> PiecesOf(std::string_view relative) {
  std::vector<std::string> pieces;
  for (const auto piece : std::views::split(relative, '/')) {
    std::string text(piece.begin(), piece.end());
    if (!text.empty() && text != ".") {
      pieces.push_back(std::move(text));
    }
  }
  return pieces;
}

// Opens, or makes, the folder `name` in `parent` without following a link.
Descriptor OpenFolderIn(int parent, const std::string& name, const fs::path& shown) {
  constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
  if (name == "..") {
    throw CannotWrite(shown, ELOOP);
  }
  int descriptor = openat(parent, name.c_str(), kFlags);
  if (descriptor < 0 && errno == ENOENT) {
    if (mkdirat(parent, name.c_str(), 0777) != 0 && errno != EEXIST) {
      throw CannotWrite(shown, errno);
    }
    descriptor = openat(parent, name.c_str(), kFlags);
  }
  if (descriptor < 0) {
    // A link in the way reads as ELOOP, or as ENOTDIR on older kernels.
    struct stat status{};
    const bool isLink =
        fstatat(parent, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(status.st_mode);
    throw CannotWrite(shown, isLink ? ELOOP : errno);
  }
  return Descriptor(descriptor);
}

// Files are written from worker threads too.
std::string NextDraftName() {
  static std::atomic<unsigned> counter = 0;
  return std::string(kDraftPrefix) + std::to_string(getpid()) + "-" + std::to_string(++counter);
}

// A new file with a name of its own in `folder`, opened for writing.
Descriptor MakeDraftIn(int folder, std::string& name, const fs::path& shown) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = NextDraftName();
    const int descriptor =
        openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor >= 0) {
      return Descriptor(descriptor);
    }
    if (errno != EEXIST) {
      break;
    }
  }
  throw CannotWrite(shown, errno);
}

// Whether the system refuses to give a file a second name there, rather than failing.
bool CannotJoin(int error) {
  return error == EXDEV || error == EPERM || error == EMLINK || error == EOPNOTSUPP ||
         error == EACCES;
}

// A new name in `folder` for the file `source`. False where the two cannot be joined.
bool LinkDraftIn(int folder, const fs::path& source, std::string& name, const fs::path& shown) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = NextDraftName();
    // A link at `source` is followed, so that what lands in `folder` is the file, never a link.
    if (linkat(AT_FDCWD, source.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      return true;
    }
    if (errno != EEXIST) {
      break;
    }
  }
  if (CannotJoin(errno)) {
    return false;
  }
  throw CannotWrite(shown, errno);
}

// Writes `bytes` to a draft in `folder` and renames it to `name`, so that the file holds the old
// content or the new whenever the process or the power stops.
void ReplaceIn(int folder, const std::string& name, std::string_view bytes, const fs::path& shown) {
  std::string draft;
  bool replaced = false;
  int error = 0;
  {
    const Descriptor file = MakeDraftIn(folder, draft, shown);
    replaced = WriteToDisk(file.Get(), bytes) &&
               renameat(folder, draft.c_str(), folder, name.c_str()) == 0;
    error = errno;
  }
  if (!replaced) {
    unlinkat(folder, draft.c_str(), 0);
    throw CannotWrite(shown, error);
  }
}

// The folder that holds `relative` below `folder`, opened with no link followed below `folder`,
// and the file's name in it.
std::pair<Descriptor, std::string> OpenParentBelow(const fs::path& folder,
                                                   std::string_view relative,
                                                   const fs::path& shown) {
  std::vector<std::string> pieces = PiecesOf(relative);
  if (pieces.empty() || pieces.back() == "..") {
    throw CannotWrite(shown, EINVAL);
  }
  std::string name = std::move(pieces.back());
  pieces.pop_back();

  fs::create_directories(folder);
  // The folder itself may be a link: it is the user's choice, not the list's.
  Descriptor current(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (current.Get() < 0) {
    throw CannotWrite(shown, errno);
  }
  for (const std::string& piece : pieces) {
    current = OpenFolderIn(current.Get(), piece, shown);
  }
  return {std::move(current), std::move(name)};
}

// A draft names the process that writes it. While that process runs (a second game in the same
// folder, or another thread of this one), it may yet rename the draft; a draft written to long ago
// is left over all the same, as its process id may since have gone to another process.
bool MayStillBeRenamed(const fs::directory_entry& draft) {
  const std::string name = draft.path().filename().string().substr(kDraftPrefix.size());
  int writer = 0;
  const auto [end, parse] = std::from_chars(name.data(), name.data() + name.size(), writer);
  if (parse != std::errc() || end == name.data() + name.size() || *end != '-' || writer <= 0) {
    return false;
  }
  const bool runs = kill(writer, 0) == 0 || errno == EPERM;
  std::error_code error;
  const auto written = draft.last_write_time(error);
  return runs && !error && fs::file_time_type::clock::now() - written < kDraftLife;
}

}  // namespace

fs::path Folders::Packaged() {
  const auto& chosen = Global<ChosenFolders>().packaged;
  return chosen ? *chosen : DefaultPackaged();
}

void Folders::SetPackaged(fs::path folder) {
  Global<ChosenFolders>().packaged = std::move(folder);
}

fs::path Folders::Writable() {
  const auto& chosen = Global<ChosenFolders>().writable;
  return chosen ? *chosen : DefaultWritable();
}

void Folders::SetWritable(fs::path folder) {
  Global<ChosenFolders>().writable = std::move(folder);
}

std::optional<std::string> ReadFile(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  std::string bytes;
  std::array<char, 16 * 1024> block;
  while (stream) {
    stream.read(block.data(), block.size());
    bytes.append(block.data(), static_cast<size_t>(stream.gcount()));
  }
  return stream.eof() && !stream.bad() ? std::optional(std::move(bytes)) : std::nullopt;
}

void WriteFileAtomically(const fs::path& file, std::string_view bytes) {
  if (file.has_parent_path()) {
    fs::create_directories(file.parent_path());
  }
  const fs::path parent = file.has_parent_path() ? file.parent_path() : fs::path(".");
  const Descriptor folder(open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.Get() < 0) {
    throw CannotWrite(file, errno);
  }
  ReplaceIn(folder.Get(), file.filename().string(), bytes, file);
}

void WriteFileBelow(const fs::path& folder, std::string_view relative, std::string_view bytes) {
  const fs::path shown = folder / relative;
  const auto [parent, name] = OpenParentBelow(folder, relative, shown);
  ReplaceIn(parent.Get(), name, bytes, shown);
}

bool LinkFileBelow(const fs::path& folder, std::string_view relative, const fs::path& source) {
  const fs::path shown = folder / relative;
  const auto [parent, name] = OpenParentBelow(folder, relative, shown);
  std::string draft;
  if (!LinkDraftIn(parent.Get(), source, draft, shown)) {
    return false;
  }
  const bool replaced = renameat(parent.Get(), draft.c_str(), parent.Get(), name.c_str()) == 0;
  const int error = errno;
  // A rename onto another name of the same file does nothing, and leaves the draft.
  unlinkat(parent.Get(), draft.c_str(), 0);
  if (!replaced) {
    throw CannotWrite(shown, error);
  }
  return true;
}

std::optional<fs::path> LinkOnTheWay(const fs::path& folder, std::string_view relative) {
  std::vector<std::string> pieces = PiecesOf(relative);
  if (!pieces.empty()) {
    pieces.pop_back();
  }
  fs::path path = folder;
  for (const std::string& piece : pieces) {
    path /= piece;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    if (fs::is_symlink(status)) {
      return path;
    }
    if (error || !fs::exists(status)) {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

bool IsLinkRefusal(const fs::filesystem_error& error) {
  return error.code() == std::errc::too_many_symbolic_link_levels;
}

void RemoveDrafts(const fs::path& folder) {
  std::error_code error;
  std::vector<fs::path> drafts;
  // A folder that cannot be read, or a file that has gone meanwhile, is passed over.
  for (auto entry = fs::recursive_directory_iterator(
           folder, fs::directory_options::skip_permission_denied, error);
       !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
    std::error_code gone;
    if (entry->is_regular_file(gone) &&
        entry->path().filename().string().starts_with(kDraftPrefix) && !MayStillBeRenamed(*entry)) {
      drafts.push_back(entry->path());
    }
  }
  for (const fs::path& draft : drafts) {
    fs::remove(draft, error);
  }
}

}  // namespace Engine
