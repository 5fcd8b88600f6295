/*
 * Reads version files, rejecting the whole list if a single path fails the check, and totals the
 * model layer's sizes.
 */
#include "shell/update/asset_config.h"

#include "core/text/format.h"
#include "core/text/json_helper.h"
#include "shell/files/path.h"
#include "shell/kw_application.h"

namespace KwFramework {

AssetConfig AssetConfig::Parse(std::string_view json) {
  const Document document = ParseJson(json);
  document.Expect(Document::Kind::Object);
  auto config = FromDocument<AssetConfig>(document);
  for (const AssetItem& item : config.Assets) {
    IPath::RequireSafe(item.HashName);
    IPath::RequireSafe(item.LocalPath);
  }
  return config;
}

std::string AssetConfig::PathBelow(std::string_view root) {
  // Root "R" on platform "Android" gives R/Android/Android_VersionConfig.json.
  return Format("{0}/{1}/{1}_VersionConfig.json", root, KwApplication::GetPlatformPath());
}

}  // namespace KwFramework

void ZoModel::VersionConfig::EndInit() {
  // Starts afresh, as the record may have brought a total of its own.
  TotalSize = 0;
  for (const auto& [name, file] : FileInfoDict) {
    TotalSize += file.Size;
  }
}
