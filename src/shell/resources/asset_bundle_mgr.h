// The resource manager, version 1: a manifest by name and hash, whose items may share an archive.
#pragma once

#include "shell/resources/archive_manager.h"
#include "shell/resources/manifest.h"

namespace KwFramework {

class AssetBundleMgr final : public ArchiveManager {
 public:
  AssetBundleMgr() : ArchiveManager(kTasksInFlight) {}

  std::vector<std::string> GetAssets(const std::string& floder,
                                     const std::string& searchPattern) const override;

 private:
  static constexpr int kTasksInFlight = 10;

  void ReadManifest(std::string_view text) override { manifest = ManifestConfig(text); }
  std::optional<Needs> FindNeeds(const std::string& path, Operation operation) const override;
  std::string ArchiveOf(const std::string& key) const override;
  std::string NameOf(const std::string& key) const override;
  Asset LoadFormAssetBundle(const std::string& path, const std::string& key) override;

  ManifestConfig manifest;
};

}  // namespace KwFramework
