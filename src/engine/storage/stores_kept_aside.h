// Where the saved login's store goes when this run cannot open it: beside it, under a name that
// nothing of the game's replaces, with a key file that lay beside it under the same number, so
// that the player or a later run may still make something of both.
#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace Engine::Credentials {

inline constexpr std::string_view kStoreFile = "credentials.bin";
inline constexpr std::string_view kKeyFile = "credentials.key";
// Far more than the game ever writes: its store takes a few hundred bytes.
inline constexpr size_t kMostStoreBytes = 64 * 1024;

// What is added to both names: for a store that was damaged or had lost its key, and for the way
// out from one whose key cannot be reached now. The second of a kind takes "-2", and so on.
inline constexpr std::string_view kDamaged = ".damaged";
inline constexpr std::string_view kUnopened = ".unopened";

// The first of ".damaged", ".damaged-2"… (`kind` names which) that neither the store nor its key
// has in `folder`; none past a bound, should the folder be full of them or answer only errors.
std::optional<std::string> FreeSuffix(const std::filesystem::path& folder, std::string_view kind);

// Moves the store of `folder`, and a key file beside it, aside, replacing nothing that lies there.
// `told` is the suffix that the player was told, if any, which must still be free; otherwise a
// name taken meanwhile gives way to the next free one. Logs what it did and `why`. The store's new
// name; empty where it stays where it was (no name free, or a rename failed); none where there
// was no store.
std::optional<std::string> MoveAside(const std::filesystem::path& folder, std::string_view kind,
                                     std::string_view told, std::string_view why);

// The names of the keys that the folder's stores, the one in use and those kept aside, say lie in
// the Secret Service; none where one that may open with any of the folder's keys names none (an
// older version's, or one that cannot be read now). A damaged store that names none was set aside
// where no key of the Secret Service opened it.
std::optional<std::set<std::string>> KeysNamedInTheFolder(const std::filesystem::path& folder);

}  // namespace Engine::Credentials
