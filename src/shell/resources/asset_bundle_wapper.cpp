#include "shell/resources/asset_bundle_wapper.h"

#include "engine/console.h"
#include "shell/files/path.h"

namespace KwFramework {

void AssetBundleWapper::Unuse() {
  if (--Counter <= 0) {
    Unload();
  }
}

void AssetBundleWapper::Unload() {
  for (const auto& [entry, asset] : assetsByEntry) {
    AssetAs<Node>(asset).Destroy();
  }
  *this = {};
}

void AssetBundleWapper::Forget(const Asset& asset) {
  std::erase_if(assetsByEntry, [&](const auto& held) { return held.second == asset; });
}

Asset AssetBundleWapper::LoadAsset(const std::string& name, AssetResolver& resolver) {
  return LoadEntryHolding(IPath::ToLower(name) + ".", resolver);
}

Asset AssetBundleWapper::LoadTextureFormAtlas(const std::string& name, AssetResolver& resolver) {
  return LoadEntryHolding("/" + IPath::ToLower(IPath::FileName(name)) + ".", resolver);
}

Asset AssetBundleWapper::LoadEntryHolding(const std::string& piece, AssetResolver& resolver) {
  if (!AssetBundle) {
    return {};
  }
  const auto [named, isNewName] = assetNameMap.try_emplace(piece);
  if (isNewName) {
    named->second = FindEntry(piece);
  }
  const std::string& entry = named->second;
  if (entry.empty()) {
    return {};
  }
  // The empty place is taken first, so that an asset which refers to itself finds nothing.
  const auto [held, isNewAsset] = assetsByEntry.try_emplace(entry);
  Asset& asset = held->second;
  if (isNewAsset) {
    // A picture reads its file again from the archive rather than hold it; the archive stays
    // open while one of its pictures lives.
    Guarded([&] {
      asset = DecodeAsset(entry, AssetBundle->Read(entry), resolver,
                          [archive = AssetBundle, entry] { return archive->Read(entry); });
    });
  }
  return asset;
}

std::string AssetBundleWapper::FindEntry(const std::string& piece) const {
  const std::vector<std::string>& entries = AssetBundle->Names();
  for (const std::string& entry : entries) {
    if (entries.size() == 1 || entry.find(piece) != std::string::npos) {
      return entry;
    }
  }
  return {};
}

}  // namespace KwFramework
