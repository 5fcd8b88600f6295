#include "engine/storage/stores_kept_aside.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "engine/console.h"
#include "engine/storage/files.h"
#include "engine/storage/sealed_store.h"

namespace Engine::Credentials {
namespace {

namespace fs = std::filesystem;

bool IsFreeSuffix(const fs::path& folder, const std::string& suffix) {
  return std::ranges::all_of(std::array{kStoreFile, kKeyFile}, [&](std::string_view file) {
    std::error_code error;
    return fs::symlink_status(folder / (std::string(file) + suffix), error).type() ==
           fs::file_type::not_found;
  });
}

// Moves the store, and a key file beside it, to names with `suffix`, replacing nothing that lies
// there. Where the key's name is taken or its rename fails, the store goes back.
std::error_code MoveBoth(const fs::path& folder, const std::string& suffix, bool& hasKey) {
  const fs::path store = folder / (std::string(kStoreFile) + suffix);
  std::error_code error = RenameUnlessTaken(folder / kStoreFile, store);
  std::error_code noKey;
  hasKey = !error && fs::exists(fs::symlink_status(folder / kKeyFile, noKey));
  if (hasKey) {
    error = RenameUnlessTaken(folder / kKeyFile, folder / (std::string(kKeyFile) + suffix));
    if (error) {
      RenameUnlessTaken(store, folder / kStoreFile);
    }
  }
  return error;
}

bool IsTaken(const std::error_code& error) {
  return error == std::errc::file_exists;
}

}  // namespace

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

// Renamed, not removed: the player or a later version may still make something of it. A key file
// beside it goes with it under the same number, or the next key would take its place. The one way
// for a damaged store and for the way out.
std::optional<std::string> MoveAside(const fs::path& folder, std::string_view kind,
                                     std::string_view told, std::string_view why) {
  std::error_code error;
  if (!fs::exists(fs::symlink_status(folder / kStoreFile, error))) {
    return std::nullopt;
  }
  std::optional<std::string> suffix;
  bool hasKey = false;
  std::string failure;
  if (!told.empty()) {
    suffix = std::string(told);
    error = IsFreeSuffix(folder, *suffix) ? MoveBoth(folder, *suffix, hasKey)
                                          : std::make_error_code(std::errc::file_exists);
    failure = IsTaken(error) ? "the name has been taken meanwhile" : error.message();
  } else {
    constexpr int kMostTries = 100;
    for (int tries = 0; tries < kMostTries && (tries == 0 || IsTaken(error)); ++tries) {
      suffix = FreeSuffix(folder, kind);
      error = suffix ? MoveBoth(folder, *suffix, hasKey) : std::error_code();
    }
    failure = !suffix || IsTaken(error) ? "no free name is left" : error.message();
  }
  const std::string store = std::string(kStoreFile) + suffix.value_or(std::string(kind));
  const std::string key = std::string(kKeyFile) + suffix.value_or(std::string(kind));
  if (!suffix || error) {
    Console::Warning(fmt::format(
        "the stored credentials {}, and cannot be kept as {} ({}), so nothing of this run is "
        "written over them",
        why, store, failure));
    return "";
  }
  const bool isDamaged = kind == kDamaged;
  Console::Warning(
      fmt::format("the stored credentials {}, so they are {} as {}{}; {}", why,
                  isDamaged ? "set aside" : "kept", store,
                  hasKey ? fmt::format(", and the key file beside them as {}", key) : "",
                  isDamaged ? "the player has to log in again" : "the login of this run is kept"));
  return store;
}

// The names of the keys that the folder's stores, the one in use and those kept aside, say lie in
// the Secret Service; none where one that may open with any of the folder's keys names none (an
// older version's, or one that cannot be read now). A damaged store that names none was set aside
// where no key of the Secret Service opened it.
std::optional<std::set<std::string>> KeysNamedInTheFolder(const fs::path& folder) {
  std::set<std::string> names;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name != kStoreFile && !name.starts_with(std::string(kStoreFile) + ".")) {
      continue;
    }
    // One too large to be opened, or gone, names none.
    const FileRead store = ReadFileWithin(entry.path(), kMostStoreBytes);
    const Record record = TakeApart(store.bytes).record;
    const bool isDamaged = name.starts_with(std::string(kStoreFile) + std::string(kDamaged));
    const bool namesNone = record.keptAt == KeptAt::Untold || record.keptAt == KeptAt::Keyring;
    if (store.status == ReadStatus::Failed ||
        (store.status == ReadStatus::Read && namesNone && !isDamaged)) {
      return std::nullopt;
    }
    if (!record.keyName.empty()) {
      names.insert(record.keyName);
    }
  }
  return error ? std::nullopt : std::optional(names);
}

}  // namespace Engine::Credentials
