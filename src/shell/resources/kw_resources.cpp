#include "shell/resources/kw_resources.h"

#include "engine/console.h"
#include "engine/kit/global.h"
#include "shell/files/path.h"
#include "shell/resources/asset_bundle_mgr.h"
#include "shell/resources/asset_bundle_mgr_v2.h"
#include "shell/resources/asset_bundle_wapper.h"
#include "shell/settings/config.h"

namespace KwFramework::KwResources {

namespace {

// Servers supply some paths, such as those of item icons.
bool IsLoadable(std::string_view path) {
  const bool isSafe = IPath::IsSafe(path);
  if (!isSafe && !path.empty()) {
    Console::Error("资源路径不合法:" + std::string(path));
  }
  return isSafe;
}

Ref<IResMgr> MakeManager(AssetBundleManagerVersion version) {
  switch (version) {
    case AssetBundleManagerVersion::V1:
      return MakeRef<AssetBundleMgr>();
    case AssetBundleManagerVersion::V2_experiment:
      return MakeRef<AssetBundleMgrV2>();
  }
  return nullptr;
}

}  // namespace

Ref<IResMgr>& ResLoader() {
  return Global<Ref<IResMgr>>();
}

void Load(const std::string& root, Action onLoaded, Callback<const std::string&> onError) {
  const Ref<IResMgr> manager = MakeManager(Config::Current()->AssetBundleManagerVersion);
  if (root.empty() || !manager) {
    onError(root.empty() ? "ArtRoot 设置无效" : "AssetBundleManagerVersion 设置无效");
    return;
  }
  ResLoader() = manager;
  manager->Init(root, std::move(onLoaded), std::move(onError));
}

void LoadNow(const std::string& root) {
  ResLoader() = MakeManager(Config::Current()->AssetBundleManagerVersion);
  ResLoader()->InitNow(root);
}

Asset LoadAny(std::string_view path) {
  return IsLoadable(path) ? ResLoader()->Load(std::string(path)) : Asset();
}

std::vector<Asset> LoadAllOfAnyKind(std::string_view path) {
  if (!IsLoadable(path)) {
    return {};
  }
  return ResLoader()->LoadAll_TestAPI_2020_5_23(std::string(path));
}

int AsyncLoadAny(std::string_view path, Callback<const Asset&> action) {
  return IsLoadable(path) ? ResLoader()->AsyncLoad(std::string(path), std::move(action))
                          : IResMgr::kUnknownPath;
}

std::vector<int> AsyncLoad(std::vector<std::string> paths, Callback<int, int> onProcess,
                           Callback<const AssetsByPath&> onLoadEnd) {
  std::erase_if(paths, [](const std::string& path) { return !IsLoadable(path); });
  return ResLoader()->AsyncLoad(paths, std::move(onLoadEnd), std::move(onProcess));
}

void UnloadAsset(std::string_view path, bool isForceUnload) {
  if (IsLoadable(path)) {
    ResLoader()->UnloadAsset(std::string(path), isForceUnload);
  }
}

void UnloadAsset(const Asset& asset) {
  if (std::holds_alternative<Node>(asset) || !ResLoader()) {
    return;
  }
  for (const auto& [key, archive] : ResLoader()->AssetbundleMap()) {
    archive->Forget(asset);
  }
}

void UnloadAll() {
  ResLoader()->UnloadAllAsset();
}

void Destroy(Node go) {
  go.Destroy();
}

void LoadCancel(int id) {
  ResLoader()->LoadCancel(id);
}

void LoadCancel(std::span<const int> ids) {
  for (const int id : ids) {
    LoadCancel(id);
  }
}

void LoadCancel() {
  ResLoader()->LoadCancelAll();
}

}  // namespace KwFramework::KwResources
