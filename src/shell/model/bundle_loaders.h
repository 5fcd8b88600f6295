// An archive of the model layer, and the two components that open and decode one in later frames.
#pragma once

#include <optional>

#include "core/components/component.h"
#include "core/ordered_map.h"
#include "core/tasks/task.h"
#include "shell/files/zip_archive.h"
#include "shell/resources/asset.h"

namespace ZoModel {

class AssetBundle;
using AssetBundles = std::vector<Ref<AssetBundle>>;

class AssetBundle {
 public:
  // Empty when the file is missing or no archive.
  static Ref<AssetBundle> LoadFromFile(const std::string& path);
  explicit AssetBundle(const std::filesystem::path& file) : archive(file) {}

  // Whether it holds nothing but scenes, which are not loaded as assets.
  bool IsSceneBundle() const;
  // A template finds its pictures in this archive or in `others`. Throws for a damaged asset.
  void LoadAllAssets(const AssetBundles& others);
  void Unload();

  // By the entry's path without its extension.
  OrderedMap<std::string, KwFramework::Asset> assets;

 private:
  KwFramework::ZipArchive archive;
};

class AssetsBundleLoaderAsync : public Component {
 public:
  // Gives nothing when the archive does not open.
  ZoTask<Ref<AssetBundle>> LoadAsync(std::string path);
  void Update();

 private:
  void OnDispose() override { tcs.reset(); }

  std::string request;
  std::optional<ZoTaskCompletionSource<Ref<AssetBundle>>> tcs;
};

class AssetsLoaderAsync : public Component {
 public:
  // Fills the archive's `assets`.
  ZoTask<> LoadAllAssetsAsync(Ref<AssetBundle> archive, AssetBundles others);
  void Update();

 private:
  void OnDispose() override;

  Ref<AssetBundle> assetBundle;
  AssetBundles neighbours;
  std::optional<ZoTaskCompletionSource<>> tcs;
};

}  // namespace ZoModel
