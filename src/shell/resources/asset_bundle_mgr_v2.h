// The resource manager, version 2: a manifest by lower-case key, and one asset an archive.
#pragma once

#include "shell/resources/archive_manager.h"
#include "shell/resources/manifest.h"

namespace KwFramework {

class AssetBundleMgrV2 final : public ArchiveManager {
 public:
  AssetBundleMgrV2() : ArchiveManager(kTasksInFlight) {}

  void Init(const std::string& path, Action onInitEnd,
            Callback<const std::string&> onError) override;
  std::vector<std::string> GetAssets(const std::string& floder,
                                     const std::string& searchPattern) const override;

 private:
  static constexpr int kTasksInFlight = 5;

  void ReadManifest(std::string_view text) override { manifest = V2::ManifestConfig(text); }
  std::optional<Needs> FindNeeds(const std::string& path, Operation operation) const override;
  Asset LoadFormAssetBundle(const std::string& path, const std::string& key) override;

  V2::ManifestConfig manifest;
};

}  // namespace KwFramework
