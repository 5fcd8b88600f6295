// What the desktop program and the driver check before they start: that the folders they write can
// be written, and are theirs alone, and where not, why, in words for the player.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace App {

// The folder as the player can find it again from anywhere, for the texts that name it: a relative
// one is taken from the current folder, and "." steps are left out. Links and ".." are left as
// they are, so that it stays the place that the player named. As given where the current folder
// cannot be had.
std::filesystem::path FromTheRoot(const std::filesystem::path& folder);

// Makes the folder if it is missing. Throws std::filesystem::filesystem_error, naming the folder,
// unless the game may write there.
void RequireWritableFolder(const std::filesystem::path& folder);

// The place that cannot be written, why, and what the player can do about it.
std::string DescribeUnwritable(const std::filesystem::filesystem_error& error);

// Why a game may not start on its folder or with its log: another game plays there, around it or
// in its Android folder; the folder is another user's game's; something that is not the game's own
// lock file lies in the lock's place; or the log would write over a file that the game keeps.
// `what()` is the line for standard error.
class FolderRefused : public std::runtime_error {
 public:
  FolderRefused(const std::string& line, std::string forPlayer)
      : std::runtime_error(line), forPlayer(std::move(forPlayer)) {}

  // What the folder is, why it cannot be had, and what the player can do about it.
  const std::string& ForPlayer() const { return forPlayer; }

 private:
  std::string forPlayer;
};

// RequireWritableFolder, and then keeps the folder to this game until the process ends
// (Engine::LockFolderUntilTheEnd), before anything else is written there. A folder that lies
// inside one where a live game plays is that game's too (all that it writes lies below it), and so
// is the folder's own Android folder where a game was given it: either refuses this game, as a
// second game on the folder is refused, before anything is made. The look is made again once the
// lock is taken, so that of two such games started at once, one at least sees the other. Throws
// FolderRefused, or std::filesystem::filesystem_error as RequireWritableFolder does. Where the
// folder's filesystem gives no locks, the game plays on, and StartClient logs it.
void ClaimWritableFolder(const std::filesystem::path& folder);

// Throws FolderRefused where `log` is, or leads to, a file that the game keeps in `folder`: its
// lock file, a file of the saved login (credentials.bin, credentials.key, those set aside, and
// credentials.untold), preferences.json or the database. A link, or a second name, is the file
// that it names. Looks only, so that it can come before anything is made.
void RequireALogOfItsOwn(const std::filesystem::path& log, const std::filesystem::path& folder);

}  // namespace App
