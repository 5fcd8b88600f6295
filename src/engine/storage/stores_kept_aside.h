// Where the saved login's store goes when this run cannot open it: beside it, under a name that
// nothing of the game's replaces, with a key file that lay beside it under the same number, so
// that the player or a later run may still make something of both. A store set aside by the
// reading is marked as not yet told (kUntoldFile) before it moves, so that the login screen tells
// it at this start or, where the game ended before that, at the next one.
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

// Why the reading set a store aside, as the player is told it.
enum class Cause : char {
  // It cannot be opened by the key that it names or that lay beside it, or holds something else.
  Damaged = 'd',
  // Its key is nowhere: not beside it where it says so, not in a Secret Service that answers.
  KeyLost = 'k',
  // The file is empty: what it held is gone.
  Empty = 'e',
  // An older store, which does not say where its key is: no key that could be found opens it.
  Unknown = 'u',
};

// The first of ".damaged", ".damaged-2"… (`kind` names which) that neither the store nor its key
// has in `folder`; none past a bound, should the folder be full of them or answer only errors.
std::optional<std::string> FreeSuffix(const std::filesystem::path& folder, std::string_view kind);

// Where MoveAside left the store.
struct Moved {
  // Its new name; empty where it stays as credentials.bin (no name free, or a rename failed).
  std::string name;
  // False where its key file could not follow it and the rename back failed too: the store lies
  // under `name` and its key still as credentials.key, which nothing of this run may replace.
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
