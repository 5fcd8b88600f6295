/*
 * Moves a login store and its key file to a shared free suffix, and remembers a damaged store
 * until its move has been told. MoveAside writes the mark file before the renames, so the mark can
 * name a store that never moved; UntoldSetAside drops such a mark when it finds no file of that
 * name. MarkTold removes the mark once the caller has reported that store. Names are checked
 * first, but the rename itself also refuses a taken one, which covers a name taken in between.
 */
#include "engine/storage/stores_kept_aside.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "engine/console.h"
#include "engine/storage/files.h"

namespace Engine::Credentials {
namespace {

namespace fs = std::filesystem;

// Links are not followed, so a dangling one still occupies its name. A status that cannot be read
// counts as there too, which keeps a doubtful name from being used.
bool IsThere(const fs::path& file) {
  std::error_code error;
  return fs::symlink_status(file, error).type() != fs::file_type::not_found;
}

// Both names have to be free, so that a store and its key can be matched by their suffix.
bool IsFreeSuffix(const fs::path& folder, const std::string& suffix) {
  return std::ranges::none_of(std::array{kStoreFile, kKeyFile}, [&](std::string_view file) {
    return IsThere(folder / (std::string(file) + suffix));
  });
}

// `isKeyWithIt` is false only where the store moved, its key did not, and the store could not be
// moved back. An `error` with it still true means that both lie under their old names.
struct Renamed {
  std::error_code error;
  bool hasKey = false;
  bool isKeyWithIt = true;
};

// Moves the store and its key file to names with `suffix`, replacing nothing. Where the key's
// rename fails, the store goes back; where that fails too, the log says where each lies.
Renamed MoveBoth(const fs::path& folder, const std::string& suffix) {
  const fs::path store = folder / (std::string(kStoreFile) + suffix);
  Renamed renamed{.error = RenameUnlessTaken(folder / kStoreFile, store)};
  renamed.hasKey = !renamed.error && IsThere(folder / kKeyFile);
  if (!renamed.hasKey) {
    return renamed;
  }
  renamed.error = RenameUnlessTaken(folder / kKeyFile, folder / (std::string(kKeyFile) + suffix));
  if (renamed.error) {
    const std::error_code back = RenameUnlessTaken(store, folder / kStoreFile);
    renamed.isKeyWithIt = !back;
    if (back) {
      Console::Error(fmt::format(
          "the stored credentials were moved to {}, and neither could their key file {} follow "
          "them ({}) nor could they be moved back ({}): they lie there, and their key as {}",
          store.filename().string(), kKeyFile, renamed.error.message(), back.message(), kKeyFile));
    }
  }
  return renamed;
}

bool IsTaken(const std::error_code& error) {
  return error == std::errc::file_exists;
}

// Before the move, so that a kill just after it leaves it to be told.
void Mark(const fs::path& folder, const std::string& name, Cause cause) {
  Guarded([&] {
    WriteFileAtomically(folder / kUntoldFile, name + "\n" + static_cast<char>(cause) + "\n");
  });
}

void Unmark(const fs::path& folder) {
  std::error_code ignored;
  fs::remove(folder / kUntoldFile, ignored);
}

}  // namespace

// Tries `kind` itself, then `kind` with "-2", "-3" and so on up to "-1000"; none when all are
// taken.
std::optional<std::string> FreeSuffix(const fs::path& folder, std::string_view kind) {
  constexpr int kMostNumbers = 1000;
  for (int number = 1; number <= kMostNumbers; ++number) {
    const std::string suffix =
        std::string(kind) + (number > 1 ? "-" + std::to_string(number) : std::string());
    if (IsFreeSuffix(folder, suffix)) {
      return suffix;
    }
  }
  return std::nullopt;
}

// Renamed, not removed, with its key file, which the next key would replace otherwise. The one
// way for a damaged store and for the way out.
std::optional<Moved> MoveAside(const fs::path& folder, std::string_view kind, std::string_view told,
                               std::string_view why, Cause cause) {
  if (!IsThere(folder / kStoreFile)) {
    return std::nullopt;
  }
  const bool isDamaged = kind == kDamaged;
  std::optional<std::string> suffix;
  Renamed renamed;
  std::string failure;
  // A suffix given in `told` is used exactly or not at all: no other number is tried.
  if (!told.empty()) {
    suffix = std::string(told);
    renamed = IsFreeSuffix(folder, *suffix)
                  ? MoveBoth(folder, *suffix)
                  : Renamed{.error = std::make_error_code(std::errc::file_exists)};
    failure =
        IsTaken(renamed.error) ? "the name has been taken meanwhile" : renamed.error.message();
  } else {
    constexpr int kMostTries = 100;
    // Only a name taken between the check and the rename is tried again, with a new suffix and a
    // rewritten mark; any other error ends the loop. So does a missing suffix, as an empty
    // `Renamed` carries no error, which is why `suffix` is tested separately below.
    for (int tries = 0; tries < kMostTries && (tries == 0 || IsTaken(renamed.error)); ++tries) {
      suffix = FreeSuffix(folder, kind);
      if (suffix && isDamaged) {
        Mark(folder, std::string(kStoreFile) + *suffix, cause);
      }
      renamed = suffix ? MoveBoth(folder, *suffix) : Renamed();
    }
    failure = !suffix || IsTaken(renamed.error) ? "no free name is left" : renamed.error.message();
  }
  const std::string store = std::string(kStoreFile) + suffix.value_or(std::string(kind));
  // Comes before the general failure, because here the store does lie under its new name: the mark
  // has to stay and the caller gets that name.
  if (!renamed.isKeyWithIt) {
    return Moved{store, false};
  }
  if (!suffix || renamed.error) {
    if (isDamaged) {
      Unmark(folder);
    }
    Console::Warning(fmt::format(
        "the stored credentials {}, and cannot be kept as {} ({}), so nothing of this run is "
        "written over them",
        why, store, failure));
    // An empty `Moved` says that a store is there but stayed in place, unlike the empty optional
    // for no store at all.
    return Moved{};
  }
  const std::string key = std::string(kKeyFile) + *suffix;
  Console::Warning(
      fmt::format("the stored credentials {}, so they are {} as {}{}; {}", why,
                  isDamaged ? "set aside" : "kept", store,
                  renamed.hasKey ? fmt::format(", and the key file beside them as {}", key) : "",
                  isDamaged ? "the player has to log in again" : "the login of this run is kept"));
  return Moved{store};
}

std::optional<Untold> UntoldSetAside(const fs::path& folder) {
  const FileRead mark = ReadFileWithin(folder / kUntoldFile, 1024);
  if (mark.status != ReadStatus::Read) {
    return std::nullopt;
  }
  const size_t end = mark.bytes.find('\n');
  const std::string name = mark.bytes.substr(0, end);
  // The name comes from a file, so it must begin as a damaged store's name and hold no slash,
  // which keeps the lookup inside `folder`.
  const bool isStoreName = name.starts_with(std::string(kStoreFile) + std::string(kDamaged)) &&
                           name.find('/') == std::string::npos;
  if (!isStoreName || !IsThere(folder / name)) {
    Unmark(folder);
    return std::nullopt;
  }
  const char cause = end + 1 < mark.bytes.size() ? mark.bytes[end + 1] : 'd';
  // The cause is the first character of the second line; a letter outside these four is taken as
  // `Cause::Damaged`.
  const bool isCause = std::string_view("dkeu").find(cause) != std::string_view::npos;
  return Untold{name, isCause ? static_cast<Cause>(cause) : Cause::Damaged};
}

void MarkTold(const fs::path& folder, const std::string& name) {
  const auto untold = UntoldSetAside(folder);
  // The names are compared so that a mark written since for another store is not lost.
  if (untold && untold->name == name) {
    Unmark(folder);
  }
}

}  // namespace Engine::Credentials
