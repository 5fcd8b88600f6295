/*
 * Decides which archive each asset file goes into and under what entry name, and builds the
 * manifest's text; it writes no files itself. ReadSources supplies canonical paths without
 * clashes, and either planner turns them into an ArchivePlan. The two planners differ in how they
 * name archives, and each hands its naming function to ArchivesNeededBy so that dependencies use
 * the same names.
 */
#include "pack/archives.h"

#include <algorithm>
#include <set>

#include "core/text/json_helper.h"
#include "shell/files/file_helper.h"
#include "shell/files/path.h"
#include "shell/resources/asset.h"
#include "shell/resources/manifest.h"

namespace Pack {

using namespace KwFramework;

namespace {

namespace fs = std::filesystem;

// Long enough never to collide, and it keeps the manifest small.
constexpr size_t kHashDigits = 16;

AssetTypeEnum TypeOf(const SourceAsset& asset) {
  if (asset.file.ends_with(".xml")) {
    return AssetTypeEnum::Template;
  }
  if (asset.file.ends_with(".png")) {
    return AssetTypeEnum::Texture;
  }
  return asset.file.ends_with(".json") ? AssetTypeEnum::TextAsset : AssetTypeEnum::Others;
}

// The entry is the asset's key with the file's own extension, dot included, so it follows the load
// path and not the file's name.
std::string EntryOf(const std::string& path, const SourceAsset& asset) {
  return V2::KeyOf(path) + fs::path(asset.file).extension().string();
}

std::string FolderOf(const std::string& path) {
  return fs::path(path).parent_path();
}

// "Art/icons/items/1" and "Art/icons/mail" both go into "Art/icons".
std::string GroupOf(const std::string& path) {
  const std::string folder = FolderOf(path);
  // For the folder "Art/icons/items" the slashes are at 3 and 9, which leaves "Art/icons". With
  // fewer than two slashes the search ends at npos and the whole folder is kept.
  return folder.substr(0, folder.find('/', folder.find('/') + 1));
}

// An archive keeps its name when its content changes, so an update replaces it on the device.
std::string PackageOf(const std::string& path) {
  return IPath::ToLower("packages/" + GroupOf(path) + ".zip");
}

std::string OwnArchiveOf(const std::string& path) {
  return IPath::ToLower("assets/" + path + ".zip");
}

// The set drops duplicates and sorts the names, so the order of `needs` does not reach the
// manifest. An asset's own archive is taken out: in version 1, an asset in "Art/icons" that needs
// only its neighbours lists nothing.
std::vector<std::string> ArchivesNeededBy(const std::string& path, const SourceAsset& asset,
                                          std::string (*archiveOf)(const std::string&)) {
  std::set<std::string> needed;
  for (const std::string& need : asset.needs) {
    needed.insert(archiveOf(need));
  }
  needed.erase(archiveOf(path));
  return {needed.begin(), needed.end()};
}

}  // namespace

Sources ReadSources(const fs::path& assets) {
  Sources sources;
  std::set<std::string> keys;
  for (auto& [path, asset] :
       JsonHelper::FromJson<Sources>(FileHelper::ReadAllBytes(assets / "index.json"))) {
    const std::string canonical = CanonicalAssetPath(path);
    // Compared by key, because the map below tells exact strings apart and would overwrite an
    // equal one without a word.
    if (!keys.insert(V2::KeyOf(canonical)).second) {
      throw std::runtime_error("another asset has the same path as " + path);
    }
    sources[canonical] = std::move(asset);
  }
  return sources;
}

ArchivePlan PlanVersion1(const Sources& sources) {
  ArchivePlan plan;
  ManifestConfig manifest;
  std::map<std::string, ManifestItem> packages;
  // Assets are numbered from 1 in path order, then packages in name order: three assets in two
  // packages get 1 to 3, then 4 and 5.
  int id = 0;
  for (const auto& [path, asset] : sources) {
    const std::string package = PackageOf(path);
    plan.archives[package][EntryOf(path, asset)] = asset.file;
    manifest.AddItem({++id, path, FileHelper::GetHash(path).substr(0, kHashDigits), package,
                      TypeOf(asset), ArchivesNeededBy(path, asset, PackageOf)});

    // A package of nothing but one folder's pictures is an atlas.
    const ManifestItem atlas{.Name = package, .Hash = package, .Type = AssetTypeEnum::SpriteAtlas};
    // try_emplace leaves an existing holder alone, so one asset that breaks the atlas rule marks
    // the package as Others for good. A picture in "Art/icons/items" does so, as its folder is not
    // the group "Art/icons".
    ManifestItem& holder = packages.try_emplace(package, atlas).first->second;
    if (TypeOf(asset) != AssetTypeEnum::Texture || FolderOf(path) != GroupOf(path)) {
      holder.Type = AssetTypeEnum::Others;
    }
  }
  for (auto& [name, holder] : packages) {
    holder.Id = ++id;
    manifest.AddItem(holder);
  }
  plan.manifest = manifest.ToString();
  return plan;
}

ArchivePlan PlanVersion2(const Sources& sources) {
  ArchivePlan plan;
  V2::ManifestConfig manifest;
  for (const auto& [path, asset] : sources) {
    const V2::ManifestItem item{OwnArchiveOf(path), TypeOf(asset),
                                ArchivesNeededBy(path, asset, OwnArchiveOf)};
    plan.archives[item.Path][EntryOf(path, asset)] = asset.file;
    // The item is entered twice: under the asset's key, and under the archive's name, which is the
    // form that dependency lists use.
    manifest.ManifestMap[V2::KeyOf(path)] = item;
    manifest.ManifestMap[item.Path] = item;
  }
  plan.manifest = manifest.ToString();
  return plan;
}

}  // namespace Pack
