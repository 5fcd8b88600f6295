// What the resource facade asks of a resource manager.
#pragma once

#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/kit/callback.h"
#include "shell/resources/asset.h"

namespace KwFramework {

class AssetBundleWapper;

using AssetsByPath = std::map<std::string, Asset>;

// Until the manifest has been read, no path is known.
class IResMgr : public Shared {
 public:
  static constexpr int kUnknownPath = -1;

  // Reads the manifest below `path`, from the scheduler's next pass on.
  virtual void Init(const std::string& path, Action onInitEnd,
                    Callback<const std::string&> onError) = 0;
  // The same at once. Throws when the manifest cannot be read.
  virtual void InitNow(const std::string& path) = 0;
  // The loaded archives by their keys.
  virtual const std::map<std::string, Ref<AssetBundleWapper>>& AssetbundleMap() const = 0;

  virtual void UnloadAsset(const std::string& path, bool isForceUnload) = 0;
  virtual void UnloadAllAsset() = 0;

  virtual Asset Load(const std::string& path) = 0;
  // The asset with its sub-assets. It loads the asset's own archive alone.
  virtual std::vector<Asset> LoadAll_TestAPI_2020_5_23(const std::string& path) = 0;

  // Each request gets a task id, by which it can be cancelled while it waits its turn.
  virtual int AsyncLoad(const std::string& path, Callback<const Asset&> callback) = 0;
  virtual std::vector<int> AsyncLoad(std::span<const std::string> assetsPath,
                                     Callback<const AssetsByPath&> onLoadEnd,
                                     Callback<int, int> onLoadProcess) = 0;
  virtual void LoadCancel(int taskid) = 0;
  virtual void LoadCancelAll() = 0;

  // The paths below `floder` whose last piece begins with `searchPattern`.
  virtual std::vector<std::string> GetAssets(const std::string& floder,
                                             const std::string& searchPattern) const = 0;
};

}  // namespace KwFramework
