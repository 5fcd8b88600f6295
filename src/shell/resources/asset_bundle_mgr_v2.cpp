#include "shell/resources/asset_bundle_mgr_v2.h"

#include "core/kw_debug.h"
#include "shell/files/path.h"

namespace KwFramework {

namespace {

std::string AssetKey(const std::string& path) {
  return V2::KeyOf(CanonicalAssetPath(path));
}

}  // namespace

void AssetBundleMgrV2::Init(const std::string& path, Action onInitEnd,
                            Callback<const std::string&> onError) {
  KwDebug::Log("AssetBundle Version: V2", "red");
  ArchiveManager::Init(path, std::move(onInitEnd), std::move(onError));
}

std::vector<std::string> AssetBundleMgrV2::GetAssets(const std::string& floder,
                                                     const std::string& searchPattern) const {
  const std::string prefix = AssetKey(floder + "/");
  const std::string pattern = IPath::ToLower(searchPattern);
  std::vector<std::string> paths;
  for (const auto& [key, item] : manifest.ManifestMap) {
    if (key.starts_with(prefix) && IPath::FileName(key).starts_with(pattern)) {
      paths.push_back(key.substr(V2::kRuntime.size()));
    }
  }
  return paths;
}

std::optional<ArchiveManager::Needs> AssetBundleMgrV2::FindNeeds(const std::string& path,
                                                                 Operation operation) const {
  const std::string key = AssetKey(path);
  if (const V2::ManifestItem* item = manifest.GetManifest(key)) {
    return Needs{item->Depend, item->Path};
  }
  if (operation == Operation::LoadList) {
    KwDebug::LogError("不存在:" + key);
  } else if (operation == Operation::Unload) {
    KwDebug::LogError("【config】不存在资源:" + key);
  }
  return std::nullopt;
}

Asset AssetBundleMgrV2::LoadFormAssetBundle(const std::string& path, const std::string& key) {
  const std::string name = AssetKey(path);
  const V2::ManifestItem* item = manifest.GetManifest(name);
  if (!item) {
    Console::Error("不存在:" + name);
    return {};
  }
  if (auto asset = TakeFromArchive(key, name, item->Type == AssetTypeEnum::SpriteAtlas)) {
    return *asset;
  }
  KwDebug::Log("资源不存在:" + name + " - " + key, "red");
  return {};
}

}  // namespace KwFramework
