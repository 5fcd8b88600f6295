// The lock that keeps a writable folder to one game at a time, as an app's folder is its own on a
// phone.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// The name of the lock file in the folder. It is never removed.
inline constexpr std::string_view kFolderLockName = ".tavrel.lock";

enum class FolderLockOutcome : char {
  // This process has the folder to itself until it ends.
  Held,
  // Another process holds it, in whatever process-id namespace it runs.
  HeldElsewhere,
  // The folder's filesystem gives no locks: nothing keeps a second game out.
  NoLocks,
  // Something else than a lock file of the game's own lies in its place (a link, a second name
  // of another file, a FIFO, a folder, a socket, a device), and is left as it is.
  Foreign,
  // The lock file belongs to another user: the folder is that user's game's, which this game
  // leaves alone, whether or not it plays now.
  OtherUsers,
};

// What lies in the lock file's place, where it is Foreign.
enum class ForeignLockFile : char { None, Link, SecondName, Fifo, Folder, Socket, Device };

struct FolderLock {
  FolderLockOutcome outcome = FolderLockOutcome::Held;
  std::filesystem::path file;
  ForeignLockFile foreign = ForeignLockFile::None;
  // The lock file's owner, where it is OtherUsers.
  uid_t owner = 0;
};

// "a link", "a FIFO", ...
std::string_view Describe(ForeignLockFile foreign);

// Locks the lock file of `folder`, which exists, until the process ends, however it ends: the
// system lets the lock go then, so a game that was killed frees its folder at once. Makes the file
// where it is missing, but never follows a link to it, never waits (for a FIFO's writer or for the
// other holder) and never writes to it, nor takes another user's (OtherUsers, whether or not that
// user can open it). Where the lock cannot be had for lack of locks, the sweep
// of drafts allows for another writer (drafts.h). Throws std::filesystem::filesystem_error, naming
// the lock file, where it can be neither opened nor made (no right to it, a full disk).
FolderLock LockFolderUntilTheEnd(const std::filesystem::path& folder);

// What the lock of a folder that this game does not take says: whether a game plays there.
struct LockSeen {
  enum Holder : char {
    // No game plays there: no lock file, a free one, or something that no game would lock.
    None,
    // A live game holds it.
    AGame,
    // The lock file is another user's, who alone may open it: whether their game plays there
    // cannot be told, and the folder is theirs.
    AnotherUser,
  };
  Holder holder = None;
  uid_t owner = 0;
};

// Looks at the lock of `folder` without taking it, making anything or waiting: a folder around
// this game's, or one of its own sub-folders, that another game was given. Never throws.
LockSeen LookAtTheLock(const std::filesystem::path& folder);

}  // namespace Engine
