#include "shell/resources/asset_bundle_mgr.h"

#include "core/kw_debug.h"
#include "shell/files/path.h"

namespace KwFramework {

std::vector<std::string> AssetBundleMgr::GetAssets(const std::string& floder,
                                                   const std::string& searchPattern) const {
  const std::string prefix = CanonicalAssetPath(floder + "/");
  std::vector<std::string> paths;
  for (const ManifestItem& item : manifest.Items()) {
    if (item.Name.starts_with(prefix) && IPath::FileName(item.Name).starts_with(searchPattern)) {
      paths.push_back(item.Name);
    }
  }
  return paths;
}

std::optional<ArchiveManager::Needs> AssetBundleMgr::FindNeeds(const std::string& path,
                                                               Operation) const {
  if (const ManifestItem* item = manifest.GetManifestItemByName(CanonicalAssetPath(path))) {
    return Needs{item->Depend, item->Hash};
  }
  KwDebug::LogError("【config】不存在资源:" + path);
  return std::nullopt;
}

std::string AssetBundleMgr::ArchiveOf(const std::string& key) const {
  const ManifestItem* item = manifest.GetManifestItemByHash(key);
  return item && !item->Package.empty() ? item->Package : key;
}

std::string AssetBundleMgr::NameOf(const std::string& key) const {
  const ManifestItem* item = manifest.GetManifestItemByHash(key);
  return item ? item->Name : key;
}

Asset AssetBundleMgr::LoadFormAssetBundle(const std::string&, const std::string& key) {
  const std::string archive = ArchiveOf(key);
  const ManifestItem* holder = manifest.GetManifestItemByHash(archive);
  if (!holder) {
    Console::Error("不存在:" + archive);
    return {};
  }
  const std::string name = NameOf(key);
  if (auto asset = TakeFromArchive(archive, name, holder->Type == AssetTypeEnum::SpriteAtlas)) {
    return *asset;
  }
  KwDebug::Log("资源不存在:" + name, "red");
  Console::Error("资源不存在:" + name);
  return {};
}

}  // namespace KwFramework
