// Makes the packaged folder, which ships with the client and which a file server hands out:
// - GameConfig.json and LocalSettings.json, the settings;
// - Start/, the start scene with its pictures, outside the archives;
// - Android/Android_VersionConfig.json, the list of the files below Android/ that follow;
// - Android/Art/Config.json, Android/Art/... and Android/Local.db: the manifest, the archives and
//   the database (and Android/Hotfix/, a code file, if one is given);
// - Android/<SHA-1> for each of those again, named by its content.
#pragma once

#include <filesystem>
#include <optional>

#include "shell/settings/game_config.h"

namespace Pack {

struct PackOptions {
  // The content compiler's output.
  std::filesystem::path assets;
  std::filesystem::path settings;
  std::filesystem::path output;
  // A code file to deliver, with its signature beside it; none if empty.
  std::filesystem::path code;
  // In place of the one in the settings.
  std::optional<KwFramework::AssetBundleManagerVersion> manifestVersion;
};

// Writes only the files that change, and removes those of an earlier run that are no longer needed.
void MakePackage(const PackOptions& options);

}  // namespace Pack
