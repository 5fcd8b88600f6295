#include "engine/storage/folder_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/storage/descriptor.h"
#include "engine/storage/drafts.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

ForeignLockFile ForeignKind(const struct stat& status) {
  switch (status.st_mode & S_IFMT) {
    case S_IFREG:
      // A second name would lock the other file, and share the lock with another folder.
      return status.st_nlink == 1 ? ForeignLockFile::None : ForeignLockFile::SecondName;
    case S_IFLNK:
      return ForeignLockFile::Link;
    case S_IFIFO:
      return ForeignLockFile::Fifo;
    case S_IFDIR:
      return ForeignLockFile::Folder;
    case S_IFSOCK:
      return ForeignLockFile::Socket;
    default:
      return ForeignLockFile::Device;
  }
}

// What an open that failed says of the file's place, where it says that something else lies there.
ForeignLockFile ForeignAfter(int error) {
  switch (error) {
    case ELOOP:
      return ForeignLockFile::Link;
    case EISDIR:
      return ForeignLockFile::Folder;
    case ENXIO:
      return ForeignLockFile::Socket;
    default:
      return ForeignLockFile::None;
  }
}

// A lock of the whole file that belongs to its open file description: another description of the
// file cannot take it, in this process or any other, until the last descriptor of this one closes.
bool TryLock(int file) {
  struct flock whole{};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  return fcntl(file, F_OFD_SETLK, &whole) == 0;
}

FolderLock Foreign(FolderLock lock, ForeignLockFile found) {
  lock.outcome = FolderLockOutcome::Foreign;
  lock.foreign = found;
  return lock;
}

// Its game's files are its owner's, which a game of another user would break: made unreadable to
// that user, or left unwritable to this one.
bool IsAnotherUsers(const struct stat& status) {
  return status.st_uid != geteuid();
}

FolderLock AnotherUsers(FolderLock lock, uid_t owner) {
  lock.outcome = FolderLockOutcome::OtherUsers;
  lock.owner = owner;
  return lock;
}

// Whether another open file description of `file` holds its lock, as a game does.
bool IsHeldElsewhere(int file) {
  struct flock whole{};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  return fcntl(file, F_OFD_GETLK, &whole) == 0 && whole.l_type != F_UNLCK;
}

}  // namespace

std::string_view Describe(ForeignLockFile foreign) {
  switch (foreign) {
    case ForeignLockFile::None:
      return "the game's lock file";
    case ForeignLockFile::Link:
      return "a link";
    case ForeignLockFile::SecondName:
      return "a second name of another file";
    case ForeignLockFile::Fifo:
      return "a FIFO";
    case ForeignLockFile::Folder:
      return "a folder";
    case ForeignLockFile::Socket:
      return "a socket";
    case ForeignLockFile::Device:
      return "a device";
  }
  return "something else";
}

FolderLock LockFolderUntilTheEnd(const fs::path& folder) {
  FolderLock lock{.file = folder / kFolderLockName};
  // A device is not even opened; what lies there after this look is checked once it is open.
  struct stat status{};
  const bool isThere = lstat(lock.file.c_str(), &status) == 0;
  if (isThere && ForeignKind(status) != ForeignLockFile::None) {
    return Foreign(std::move(lock), ForeignKind(status));
  }
  if (isThere && IsAnotherUsers(status)) {
    return AnotherUsers(std::move(lock), status.st_uid);
  }
  Descriptor file(open(lock.file.c_str(),
                       O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600));
  if (file.Get() < 0) {
    const int error = errno;
    if (ForeignAfter(error) != ForeignLockFile::None) {
      return Foreign(std::move(lock), ForeignAfter(error));
    }
    // Another user's game made it meanwhile.
    if (error == EACCES && lstat(lock.file.c_str(), &status) == 0 && IsAnotherUsers(status)) {
      return AnotherUsers(std::move(lock), status.st_uid);
    }
    throw fs::filesystem_error("cannot open", lock.file,
                               std::error_code(error, std::generic_category()));
  }
  if (fstat(file.Get(), &status) != 0) {
    throw fs::filesystem_error("cannot open", lock.file,
                               std::error_code(errno, std::generic_category()));
  }
  if (ForeignKind(status) != ForeignLockFile::None) {
    return Foreign(std::move(lock), ForeignKind(status));
  }
  if (IsAnotherUsers(status)) {
    return AnotherUsers(std::move(lock), status.st_uid);
  }
  if (TryLock(file.Get())) {
    // Open until the process ends, when the system lets the lock go.
    file.Release();
    return lock;
  }
  const int error = errno;
  if (error == EAGAIN || error == EACCES) {
    lock.outcome = FolderLockOutcome::HeldElsewhere;
    return lock;
  }
  // ENOLCK, EOPNOTSUPP or ENOSYS from the filesystem, EINVAL from a system without locks of an open
  // file's own: the game plays on, as it did before it took locks.
  lock.outcome = FolderLockOutcome::NoLocks;
  AllowForOtherWriters(true);
  return lock;
}

LockSeen LookAtTheLock(const fs::path& folder) {
  const fs::path file = folder / kFolderLockName;
  // Anything but a lock file of a game's own keeps every game out, so none can hold it.
  struct stat status{};
  if (lstat(file.c_str(), &status) != 0 || ForeignKind(status) != ForeignLockFile::None) {
    return {};
  }
  // Read only, as the look takes nothing.
  const Descriptor opened(
      open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (opened.Get() < 0) {
    // Whether another user's game plays there cannot be told, and the folder is theirs. A file of
    // this user's that it may not read could not have been locked by a game of this user's.
    return errno == EACCES && IsAnotherUsers(status)
               ? LockSeen{.holder = LockSeen::AnotherUser, .owner = status.st_uid}
               : LockSeen{};
  }
  // A filesystem without locks tells nothing.
  return {.holder = IsHeldElsewhere(opened.Get()) ? LockSeen::AGame : LockSeen::None};
}

}  // namespace Engine
