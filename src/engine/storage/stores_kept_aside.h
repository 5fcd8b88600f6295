// Where the saved login's store goes when this run cannot open it: beside it, under a name that
// nothing of the game's replaces, with its key file under the same number. One set aside by the
// reading is marked as untold (kUntoldFile) before it moves, so that the login screen tells it at
// this start or, where the game ended before that, at the next one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Credentials {

inline constexpr std::string_view kStoreFile = "credentials.bin";
inline constexpr std::string_view kKeyFile = "credentials.key";
// The name of the store set aside that the player has not been told of yet, and why, one a line.
inline constexpr std::string_view kUntoldFile = "credentials.untold";
// Far more than the game ever writes: its store takes a few hundred bytes.
inline constexpr size_t kMostStoreBytes = 64 * 1024;

// What is added to both names: for a store that was damaged or had lost its key, and for the way
// out from one whose key cannot be reached now. The second of a kind takes "-2", and so on.
inline constexpr std::string_view kDamaged = ".damaged";
inline constexpr std::string_view kUnopened = ".unopened";

// Why the reading set a store aside, as the player is told it: its own key does not open it (or
// it holds something else), its key is nowhere, the file is empty, or (an older store, which names
// no key) no key that could be found opens it.
enum class Cause : char { Damaged = 'd', KeyLost = 'k', Empty = 'e', Unknown = 'u' };

// The first of ".damaged", ".damaged-2"… (`kind` names which) that neither the store nor its key
// has in `folder`; none past a bound, should the folder be full of them or answer only errors.
std::optional<std::string> FreeSuffix(const std::filesystem::path& folder, std::string_view kind);

// Where MoveAside left the store: its new name (empty where it stays as credentials.bin), and
// whether its key file went with it (not where that rename failed and so did the rename back: the
// key stays as credentials.key, which nothing of this run may replace).
struct Moved {
  std::string name;
  bool isKeyWithIt = true;
};

// Moves the store of `folder`, and a key file beside it, aside, replacing nothing that lies there.
// `told` is the suffix that the player was told, if any, which must still be free; otherwise a
// name taken meanwhile gives way to the next free one. A store set aside as damaged is marked as
// untold for `cause` first. Logs what it did and `why`. None where there was no store.
std::optional<Moved> MoveAside(const std::filesystem::path& folder, std::string_view kind,
                               std::string_view told, std::string_view why,
                               Cause cause = Cause::Damaged);

// The store set aside that the player has not been told of, if it still lies there.
struct Untold {
  std::string name;
  Cause cause = Cause::Damaged;
};
std::optional<Untold> UntoldSetAside(const std::filesystem::path& folder);
// Once the player has been told of `name`; a mark that names another is left.
void MarkTold(const std::filesystem::path& folder, const std::string& name);

}  // namespace Engine::Credentials
