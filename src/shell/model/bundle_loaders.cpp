#include "shell/model/bundle_loaders.h"

#include <algorithm>

#include "engine/content/template_reader.h"
#include "shell/files/file_helper.h"
#include "shell/files/path.h"

namespace ZoModel {

using namespace KwFramework;

namespace {

// Entries may lie below any folder, and in any case.
bool IsAssetAt(std::string_view entry, std::string_view path) {
  return ("/" + IPath::ToLower(entry)).ends_with("/" + IPath::ToLower(path));
}

class BundleResolver : public AssetResolver {
 public:
  BundleResolver(const AssetBundle& own, const AssetBundles& others) : searched{&own} {
    for (const Ref<AssetBundle>& other : others) {
      searched.push_back(other.Get());
    }
  }

  Ref<Sprite> Picture(std::string_view path) override { return AssetAs<Sprite>(Find(path)); }
  Ref<ClipSet> Clips(std::string_view path) override { return AssetAs<ClipSet>(Find(path)); }

 private:
  Asset Find(std::string_view path) const {
    for (const AssetBundle* bundle : searched) {
      for (const auto& [entry, asset] : bundle->assets) {
        if (IsAssetAt(entry, path)) {
          return asset;
        }
      }
    }
    throw MissingObjectError(Format("no loaded archive has {0}", path));
  }

  std::vector<const AssetBundle*> searched;
};

}  // namespace

Ref<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) try {
  return MakeRef<AssetBundle>(std::filesystem::path(path));
} catch (const std::runtime_error&) {
  return nullptr;
}

bool AssetBundle::IsSceneBundle() const {
  return std::ranges::all_of(archive.Names(), [](const std::string& entry) {
    return ("/" + IPath::ToLower(entry)).find("/scenes/") != std::string::npos;
  });
}

void AssetBundle::LoadAllAssets(const AssetBundles& others) {
  std::vector<std::string> entries = archive.Names();
  // Templates come last, as they need the rest.
  std::ranges::stable_partition(entries,
                                [](const auto& entry) { return !entry.ends_with(".xml"); });
  BundleResolver resolver(*this, others);
  try {
    for (const std::string& entry : entries) {
      const Asset asset = DecodeAsset(entry, archive.Read(entry), resolver);
      assets[std::filesystem::path(entry).replace_extension()] = asset;
    }
  } catch (...) {
    Unload();
    throw;
  }
}

void AssetBundle::Unload() {
  for (const auto& [entry, asset] : std::exchange(assets, {})) {
    AssetAs<Node>(asset).Destroy();
  }
}

ZoTask<Ref<AssetBundle>> AssetsBundleLoaderAsync::LoadAsync(std::string path) {
  request = std::move(path);
  return tcs.emplace().Task();
}

void AssetsBundleLoaderAsync::Update() {
  if (const auto source = std::exchange(tcs, {})) {
    source->SetResult(AssetBundle::LoadFromFile(request));
  }
}

ZoTask<> AssetsLoaderAsync::LoadAllAssetsAsync(Ref<AssetBundle> archive, AssetBundles others) {
  assetBundle = std::move(archive);
  neighbours = std::move(others);
  return tcs.emplace().Task();
}

void AssetsLoaderAsync::Update() {
  if (const auto source = std::exchange(tcs, {})) {
    try {
      assetBundle->LoadAllAssets(neighbours);
    } catch (...) {
      source->SetException(std::current_exception());
      return;
    }
    source->SetResult();
  }
}

void AssetsLoaderAsync::OnDispose() {
  assetBundle = nullptr;
  neighbours.clear();
  tcs.reset();
}

}  // namespace ZoModel
