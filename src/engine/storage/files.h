// Where the game's files are, and how to read and replace one whole.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/descriptor.h"

namespace Engine {

namespace Folders {

// What came with the program; read-only. By default "packaged", beside the program's folder.
std::filesystem::path Packaged();
void SetPackaged(std::filesystem::path folder);

// Downloads, preferences and logs. By default "tavrel" in the user's XDG data folder.
std::filesystem::path Writable();
void SetWritable(std::filesystem::path folder);

}  // namespace Folders

// Opens `file` for reading only if it is a regular file, without waiting: a FIFO would keep the
// opening waiting for a writer, and a device may do anything when opened. Empty (-1) where it is
// missing or cannot be opened, and where something else has its name (a folder, a FIFO, a socket
// or a device), which is logged.
Descriptor OpenRegularFile(const std::filesystem::path& file);

// The most that a whole-file read takes where the caller names no bound of its own: far above any
// file that the game keeps, and far below what memory holds.
inline constexpr size_t kMostFileBytes = size_t{64} << 20;

// What a whole-file read found.
enum class ReadStatus : char {
  Read,
  // Missing, or something else than a regular file, as for OpenRegularFile.
  Missing,
  // There, but the system would not open it or read it to its end (no right to read it, a link
  // that leads round in a circle, a failing disk).
  Failed,
  // Larger than the bound: logged with its name, and never read whole. Where the game writes
  // that file, the caller takes it for a damaged one.
  TooLarge,
};

struct FileRead {
  ReadStatus status = ReadStatus::Missing;
  // Only where the file was read.
  std::string bytes;
};

// The whole file, where it holds `mostBytes` at most. What it allocates follows what it reads, so
// a sparse file of a terabyte costs no more than the bound. Never waits for a writer.
FileRead ReadFileWithin(const std::filesystem::path& file, size_t mostBytes);

// The same, with a file that is too large read as a missing one (and logged).
std::optional<std::string> ReadFile(const std::filesystem::path& file,
                                    size_t mostBytes = kMostFileBytes);

// Leaves the old content or the new, whenever the process or the power stops. Makes missing
// folders. Only its owner can read the file. Throws std::filesystem::filesystem_error.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// The same for `relative` below `folder`, with no link followed below `folder`: a link on the way
// throws std::filesystem::filesystem_error with std::errc::too_many_symbolic_link_levels, and so
// does a ".." piece. A link in the file's place is itself replaced, as any file there would be.
void WriteFileBelow(const std::filesystem::path& folder, std::string_view relative,
                    std::string_view bytes);
// Puts `source` itself at `relative` below `folder`, as a second name of the same file, in the way
// that WriteFileBelow puts bytes there. False, with nothing changed, where the system cannot join
// the two (another filesystem, or a file that is not the user's); the caller then copies. A file
// that has names in both folders must only ever be replaced by a rename, never written in place.
bool LinkFileBelow(const std::filesystem::path& folder, std::string_view relative,
                   const std::filesystem::path& source);
// The first folder on the way to `relative` below `folder` that is a link, if any. Never throws.
std::optional<std::filesystem::path> LinkOnTheWay(const std::filesystem::path& folder,
                                                  std::string_view relative);
bool IsLinkRefusal(const std::filesystem::filesystem_error& error);

// Renames `from` to `to` unless something lies at `to`, checked by the rename itself where the
// filesystem can (RENAME_NOREPLACE), so that a file that appears there meanwhile is never replaced:
// std::errc::file_exists then. Where the filesystem cannot, it looks first and renames, as
// std::filesystem::rename does, which leaves that moment open. Never throws.
std::error_code RenameUnlessTaken(const std::filesystem::path& from,
                                  const std::filesystem::path& to);

// Removes what writes that were cut off by the end of their process have left below `folder`: every
// draft (drafts.h), whatever its name, but those that this process may still rename. With the
// folder locked, no other game's writer can be alive there; where another may be (drafts.h's
// AllowForOtherWriters), only drafts that nothing has changed for an hour go. A sub-folder that
// holds a lock file of its own (folder_lock.h) is another game's folder, and is passed over whole.
// Never throws.
void RemoveDrafts(const std::filesystem::path& folder);

}  // namespace Engine
