#include "engine/storage/files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <ranges>
#include <utility>
#include <vector>

#include "engine/background/awaited_disk.h"
#include "engine/console.h"
#include "engine/kit/global.h"
#include "engine/storage/descriptor.h"
#include "engine/storage/drafts.h"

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

// False with `errno` set. A write that takes nothing is a failure too, or it would be tried for
// ever: a disk does that when it can take no more.
bool WriteToDisk(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<size_t>(written));
    } else if (written == 0) {
      errno = ENOSPC;
      return false;
    } else if (errno != EINTR) {
      return false;
    }
  }
  return fsync(descriptor) == 0;
}

fs::filesystem_error CannotWrite(const fs::path& file, int error) {
  return {"cannot write", file, std::error_code(error, std::generic_category())};
}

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

// A new file with a name of its own in `folder`, opened for writing.
Descriptor MakeDraftIn(int folder, DraftName& draft, const fs::path& shown) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (attempt > 0) {
      draft.Redraw();
    }
    const int descriptor = openat(folder, draft.Get().c_str(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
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
bool LinkDraftIn(int folder, DraftName& draft, const fs::path& source, const fs::path& shown) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (attempt > 0) {
      draft.Redraw();
    }
    // A link at `source` is followed, so that what lands in `folder` is the file, never a link.
    if (linkat(AT_FDCWD, source.c_str(), folder, draft.Get().c_str(), AT_SYMLINK_FOLLOW) == 0) {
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
  DraftName draft;
  bool replaced = false;
  int error = 0;
  {
    const Descriptor file = MakeDraftIn(folder, draft, shown);
    replaced = WriteToDisk(file.Get(), bytes) &&
               renameat(folder, draft.Get().c_str(), folder, name.c_str()) == 0;
    error = errno;
  }
  if (!replaced) {
    unlinkat(folder, draft.Get().c_str(), 0);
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

namespace {

// What is not a regular file is never opened; and what was opened is kept only if it is one.
// `unopened` says why there is no descriptor: missing (or not a file), or failed.
Descriptor OpenRegularFile(const fs::path& file, ReadStatus& unopened) {
  // No file there, or a file on the way where a folder should be.
  const auto missingOrFailed = [&] {
    unopened = errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::Failed;
    return Descriptor();
  };
  const auto refuse = [&] {
    Console::Warning(file.string() + " is not a regular file, so it is read as a missing one");
    unopened = ReadStatus::Missing;
    return Descriptor();
  };
  struct stat status{};
  if (stat(file.c_str(), &status) != 0) {
    return missingOrFailed();
  }
  if (!S_ISREG(status.st_mode)) {
    return refuse();
  }
  Descriptor descriptor(open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (descriptor.Get() < 0) {
    return missingOrFailed();
  }
  if (fstat(descriptor.Get(), &status) != 0) {
    return missingOrFailed();
  }
  if (!S_ISREG(status.st_mode)) {
    return refuse();
  }
  return descriptor;
}

}  // namespace

Descriptor OpenRegularFile(const fs::path& file) {
  return Awaited([&]() -> Descriptor {
    ReadStatus ignored = ReadStatus::Missing;
    return OpenRegularFile(file, ignored);
  });
}

FileRead ReadFileWithin(const fs::path& file, size_t mostBytes) {
  return Awaited([&]() -> FileRead {
    ReadStatus unopened = ReadStatus::Missing;
    const Descriptor descriptor = OpenRegularFile(file, unopened);
    struct stat status{};
    if (descriptor.Get() < 0) {
      return {.status = unopened};
    }
    if (fstat(descriptor.Get(), &status) != 0) {
      return {.status = ReadStatus::Failed};
    }
    const auto tooLarge = [&] {
      Console::Warning(
          fmt::format("{} holds more than {} bytes, more than such a file ever holds, so "
                      "it is not read",
                      file.string(), mostBytes));
      return FileRead{.status = ReadStatus::TooLarge};
    };
    const auto size = static_cast<uintmax_t>(std::max<off_t>(status.st_size, 0));
    if (size > mostBytes) {
      return tooLarge();
    }
    std::string bytes;
    constexpr size_t kBlock = 64 * 1024;
    size_t read = 0;
    // One more than the file's size, so that a file that grows meanwhile is read to its end too;
    // and one more than the bound at most, which tells a file that has grown past it.
    const size_t most = mostBytes == std::numeric_limits<size_t>::max() ? mostBytes : mostBytes + 1;
    bytes.resize(static_cast<size_t>(size) + 1);
    while (true) {
      if (read == bytes.size()) {
        if (read == most) {
          return tooLarge();
        }
        bytes.resize(read + std::min(kBlock, most - read));
      }
      const ssize_t count = ::read(descriptor.Get(), bytes.data() + read, bytes.size() - read);
      if (count == 0) {
        break;
      }
      if (count > 0) {
        read += static_cast<size_t>(count);
      } else if (errno != EINTR) {
        return {.status = ReadStatus::Failed};
      }
    }
    if (read > mostBytes) {
      return tooLarge();
    }
    bytes.resize(read);
    return {.status = ReadStatus::Read, .bytes = std::move(bytes)};
  });
}

std::optional<std::string> ReadFile(const fs::path& file, size_t mostBytes) {
  FileRead result = ReadFileWithin(file, mostBytes);
  if (result.status != ReadStatus::Read) {
    return std::nullopt;
  }
  return std::move(result.bytes);
}

void WriteFileAtomically(const fs::path& file, std::string_view bytes) {
  Awaited([&] {
    if (file.has_parent_path()) {
      fs::create_directories(file.parent_path());
    }
    const fs::path parent = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const Descriptor folder(open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() < 0) {
      throw CannotWrite(file, errno);
    }
    ReplaceIn(folder.Get(), file.filename().string(), bytes, file);
  });
}

void WriteFileBelow(const fs::path& folder, std::string_view relative, std::string_view bytes) {
  Awaited([&] {
    const fs::path shown = folder / relative;
    const auto [parent, name] = OpenParentBelow(folder, relative, shown);
    ReplaceIn(parent.Get(), name, bytes, shown);
  });
}

bool LinkFileBelow(const fs::path& folder, std::string_view relative, const fs::path& source) {
  return Awaited([&]() -> bool {
    const fs::path shown = folder / relative;
    const auto [parent, name] = OpenParentBelow(folder, relative, shown);
    DraftName draft;
    if (!LinkDraftIn(parent.Get(), draft, source, shown)) {
      return false;
    }
    const bool replaced =
        renameat(parent.Get(), draft.Get().c_str(), parent.Get(), name.c_str()) == 0;
    const int error = errno;
    // A rename onto another name of the same file does nothing, and leaves the draft.
    unlinkat(parent.Get(), draft.Get().c_str(), 0);
    if (!replaced) {
      throw CannotWrite(shown, error);
    }
    return true;
  });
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

std::error_code RenameUnlessTaken(const fs::path& from, const fs::path& to) {
  constexpr unsigned kNoReplace = 1;  // RENAME_NOREPLACE, which older C libraries do not name
  if (syscall(SYS_renameat2, AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), kNoReplace) == 0) {
    return {};
  }
  const int failure = errno;
  // EINVAL: a filesystem that cannot refuse to replace; ENOSYS: a kernel without the call.
  if (failure != EINVAL && failure != ENOSYS) {
    return {failure, std::generic_category()};
  }
  std::error_code error;
  if (fs::symlink_status(to, error).type() != fs::file_type::not_found) {
    return error ? error : std::make_error_code(std::errc::file_exists);
  }
  fs::rename(from, to, error);
  return error;
}

}  // namespace Engine
