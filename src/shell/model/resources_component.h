// The model layer's own cache of assets, by archive and name, with a count of uses for each
// archive. It is apart from KwResources, and the game loads nothing into it.
#pragma once

#include <map>

#include "shell/model/asset_bundle_helper.h"
#include "shell/model/bundle_loaders.h"

namespace ZoModel {

// One loaded archive. Its templates are destroyed with it.
class ABInfo : public Component {
 public:
  void Awake(std::string name, Ref<AssetBundle> archive);

  std::string Name;
  int RefCount = 0;
  Ref<AssetBundle> Bundle;

 private:
  void OnDispose() override;
};

// The case of an archive's name does not matter. Whatever is missing throws.
class ResourcesComponent : public Component {
 public:
  // While it is empty, no archive has dependencies.
  static AssetBundleManifest& AssetBundleManifestObject();

  // With everything that the archive needs. A load that fails gives back what it has taken.
  void LoadBundle(std::string_view assetBundleName);
  ZoTask<> LoadBundleAsync(std::string assetBundleName);
  void UnloadBundle(std::string_view assetBundleName);

  void LoadOneBundle(std::string_view assetBundleName);
  ZoTask<> LoadOneBundleAsync(std::string assetBundleName);
  void UnloadOneBundle(std::string_view assetBundleName);

  void AddResource(std::string_view bundleName, const std::string& assetName,
                   KwFramework::Asset resource);
  KwFramework::Asset GetAsset(std::string_view bundleName, const std::string& assetName) const;

  // Each archive with its count.
  std::string DebugString() const;

 private:
  void OnDispose() override;

  bool UseIfLoaded(const std::string& name);
  void Keep(const std::string& name, const Ref<AssetBundle>& archive);
  void GiveBack(std::span<const std::string> names);
  AssetBundles LoadedBundles() const;

  std::map<std::string, std::map<std::string, KwFramework::Asset>> resourceCache;
  OrderedMap<std::string, Ref<ABInfo>> bundles;
};

namespace ResourcesHelper {

// A template that is packaged outside the archives, such as "Start/Scene".
Node Load(std::string_view path);

}  // namespace ResourcesHelper
}  // namespace ZoModel
