/*
 * Keeps archives open under lower-case names, each with a count of uses, and serves their assets
 * by archive and file name. LoadBundle and UnloadBundle walk the list from GetSortedDependencies
 * and leave the work on each name to LoadOneBundle and UnloadOneBundle. A first load opens the
 * file, decodes its assets and hands both to Keep; a later one only raises the count. The entries
 * in bundles and resourceCache are removed together when the count reaches zero.
 */
#include "shell/model/resources_component.h"

#include "core/components/component_factory.h"
#include "core/helpers/file_helper.h"
#include "core/text/format.h"
#include "engine/content/asset_folder.h"
#include "engine/storage/files.h"
#include "shell/files/file_helper.h"
#include "shell/files/path.h"

namespace ZoModel {

using AssetBundleHelper::BundleNameToLower;
using AssetBundleHelper::GetSortedDependencies;
using KwFramework::Asset;
namespace IPath = KwFramework::IPath;

namespace {

struct LooseAssets {
  AssetFolder folder{Folders::Packaged() / "Start"};
};

// A downloaded archive comes before the packaged one.
std::string FileOf(const std::string& name) {
  // The name becomes part of a file path, so it is checked before it is joined to either folder.
  IPath::RequireSafe(name);
  const std::string downloaded = IPath::Combine(PathHelper::AppHotfixResPath(), name);
  return KwFramework::FileHelper::Exists(downloaded)
             ? downloaded
             : IPath::Combine(PathHelper::AppResPath(), name);
}

void RequireOpened(const Ref<AssetBundle>& archive, const std::string& name) {
  if (!archive) {
    throw MissingObjectError("assets bundle not found: " + name);
  }
}

}  // namespace

void ABInfo::Awake(std::string name, Ref<AssetBundle> archive) {
  Name = std::move(name);
  Bundle = std::move(archive);
  // The load that creates the entry is its first use.
  RefCount = 1;
}

void ABInfo::OnDispose() {
  // Bundle is emptied before the unload, so a second pass through here has no archive to unload.
  if (const Ref<AssetBundle> archive = std::exchange(Bundle, nullptr)) {
    archive->Unload();
  }
  Name.clear();
  RefCount = 0;
}

AssetBundleManifest& ResourcesComponent::AssetBundleManifestObject() {
  return Global<AssetBundleManifest>();
}

void ResourcesComponent::LoadBundle(std::string_view assetBundleName) {
  std::vector<std::string> taken;
  try {
    for (const std::string& name : GetSortedDependencies(BundleNameToLower(assetBundleName))) {
      LoadOneBundle(name);
      // A name is noted only after its load succeeds. If the list is a, b, c and c throws,
      // GiveBack takes one use from a and one from b, and leaves them loaded if others use them.
      taken.push_back(name);
    }
  } catch (...) {
    GiveBack(taken);
    throw;
  }
}

// The name is taken by value because a coroutine may outlive the caller's string.
ZoTask<> ResourcesComponent::LoadBundleAsync(std::string assetBundleName) {
  std::vector<std::string> taken;
  try {
    for (const std::string& name : GetSortedDependencies(BundleNameToLower(assetBundleName))) {
      co_await LoadOneBundleAsync(name);
      taken.push_back(name);
    }
  } catch (...) {
    GiveBack(taken);
    throw;
  }
}

void ResourcesComponent::UnloadBundle(std::string_view assetBundleName) {
  const std::string name = BundleNameToLower(assetBundleName);
  // Before any count falls: the dependencies may be there for another archive.
  if (!bundles.ContainsKey(name)) {
    throw MissingObjectError("not found assetBundle: " + name);
  }
  GiveBack(GetSortedDependencies(name));
}

void ResourcesComponent::LoadOneBundle(std::string_view assetBundleName) {
  const std::string name = BundleNameToLower(assetBundleName);
  // An archive that is already open gains a use, and no file is read.
  if (UseIfLoaded(name)) {
    return;
  }
  const Ref<AssetBundle> archive = AssetBundle::LoadFromFile(FileOf(name));
  RequireOpened(archive, name);
  if (!archive->IsSceneBundle()) {
    // The archive itself is not in bundles yet, so the list holds just those kept earlier.
    // Whatever its assets refer to in other archives has to be loaded before it.
    archive->LoadAllAssets(LoadedBundles());
  }
  Keep(name, archive);
}

ZoTask<> ResourcesComponent::LoadOneBundleAsync(std::string assetBundleName) {
  const std::string name = BundleNameToLower(assetBundleName);
  if (UseIfLoaded(name)) {
    co_return;
  }
  const std::string file = FileOf(name);
  const auto opener = ComponentFactory::Create<AssetsBundleLoaderAsync>(Pooled::Yes);
  const Ref<AssetBundle> archive = co_await opener->LoadAsync(file);
  opener->Dispose();
  RequireOpened(archive, name);

  if (!archive->IsSceneBundle()) {
    const auto loader = ComponentFactory::Create<AssetsLoaderAsync>(Pooled::Yes);
    // The list of loaded archives is built here, before the wait, so archives kept during the wait
    // are not in it.
    const ZoTask<> loading = loader->LoadAllAssetsAsync(archive, LoadedBundles());
    try {
      co_await loading;
    } catch (...) {
      // The loader comes from a pool and is disposed on failure too, before the error travels on
      // to the caller.
      loader->Dispose();
      throw;
    }
    loader->Dispose();
  }
  // Another load of the same archive may have finished during the waits.
  if (IsDisposed() || UseIfLoaded(name)) {
    archive->Unload();
  } else {
    Keep(name, archive);
  }
}

void ResourcesComponent::UnloadOneBundle(std::string_view assetBundleName) {
  const std::string name = BundleNameToLower(assetBundleName);
  if (!bundles.ContainsKey(name)) {
    throw MissingObjectError("not found assetBundle: " + name);
  }
  // This is a copy of the Ref, which keeps the entry alive after its removal from the map until it
  // is disposed. A count of 2 falls to 1 and nothing else happens; a count of 1 falls to 0 and the
  // archive goes.
  const Ref<ABInfo> info = bundles.At(name);
  if (--info->RefCount < 1) {
    bundles.Remove(name);
    // Assets put under this name through AddResource go as well.
    resourceCache.erase(name);
    info->Dispose();
  }
}

void ResourcesComponent::AddResource(std::string_view bundleName, const std::string& assetName,
                                     Asset resource) {
  // An asset already stored under the same two names is replaced. The archive need not be loaded.
  resourceCache[BundleNameToLower(bundleName)][assetName] = std::move(resource);
}

Asset ResourcesComponent::GetAsset(std::string_view bundleName,
                                   const std::string& assetName) const {
  const auto bundle = resourceCache.find(BundleNameToLower(bundleName));
  // An unknown archive and an unknown asset in a known archive give the same error.
  if (bundle == resourceCache.end() || !bundle->second.contains(assetName)) {
    throw MissingObjectError(Format("not found asset: {0} {1}", bundleName, assetName));
  }
  return bundle->second.at(assetName);
}

std::string ResourcesComponent::DebugString() const {
  std::string text;
  for (const auto& [name, info] : bundles) {
    text += Format("{0}:{1}\n", name, info->RefCount);
  }
  return text;
}

void ResourcesComponent::OnDispose() {
  for (const auto& [name, info] : std::exchange(bundles, {})) {
    info->Dispose();
  }
  resourceCache.clear();
}

bool ResourcesComponent::UseIfLoaded(const std::string& name) {
  const Ref<ABInfo>* info = bundles.TryGet(name);
  if (info) {
    ++(*info)->RefCount;
  }
  return info != nullptr;
}

void ResourcesComponent::Keep(const std::string& name, const Ref<AssetBundle>& archive) {
  for (const auto& [entry, asset] : archive->assets) {
    // Only the file name of an entry becomes the key, so when two folders in an archive hold the
    // same file name, the later entry replaces the earlier one.
    AddResource(name, std::string(IPath::FileName(entry)), asset);
  }
  bundles.Add(name,
              ComponentFactory::CreateWithParent<ABInfo>(RefTo(this), Pooled::Yes, name, archive));
}

void ResourcesComponent::GiveBack(std::span<const std::string> names) {
  // Each name must be loaded. UnloadOneBundle throws at the first one that is not, and the names
  // after it keep their counts.
  for (const std::string& name : names) {
    UnloadOneBundle(name);
  }
}

AssetBundles ResourcesComponent::LoadedBundles() const {
  AssetBundles loaded;
  for (const auto& [name, info] : bundles) {
    loaded.push_back(info->Bundle);
  }
  return loaded;
}

Node ResourcesHelper::Load(std::string_view path) {
  IPath::RequireSafe(path);
  return Global<LooseAssets>().folder.Template(path);
}

}  // namespace ZoModel
