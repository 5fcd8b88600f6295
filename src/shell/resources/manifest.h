// The two forms of "Config.json", which says in which archive each asset lies. Reading either
// throws when the text is malformed or names a file outside the art folder.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/fields.h"
#include "core/namespaces.h"

namespace KwFramework {

enum class AssetTypeEnum { Others, Template, TextAsset, Texture, SpriteAtlas };

struct ManifestItem {
  int Id = 0;
  // The load path.
  std::string Name;
  // The item's key, and the file name of its archive unless it has a package.
  std::string Hash;
  // The Hash of the item whose archive holds this one.
  std::string Package;
  AssetTypeEnum Type = AssetTypeEnum::Others;
  std::vector<std::string> Depend;

  static void VisitFields(auto& self, auto&& visit) {
    visit(Field{"Id"}, self.Id);
    visit(Field{"Name"}, self.Name);
    visit(Field{"Hash"}, self.Hash);
    visit(Field{"Package"}, self.Package);
    visit(Field{"Type"}, self.Type);
    visit(Field{"Depend"}, self.Depend);
  }
};

// Version 1: a list, searched by name and by hash.
class ManifestConfig {
 public:
  ManifestConfig() = default;
  explicit ManifestConfig(std::string_view json);

  // Null when there is none.
  const ManifestItem* GetManifestItemByName(const std::string& name) const;
  const ManifestItem* GetManifestItemByHash(const std::string& hash) const;
  // In the manifest's order.
  std::vector<ManifestItem> Items() const;

  // An item of the same name stays if it has more dependencies. One with another hash stays too,
  // and the new one is logged and stored under its name with "_r".
  void AddItem(ManifestItem item);
  // Every name and every dependency, once.
  std::vector<std::string> GetAllAssetBundles() const;
  std::string ToString() const;

 private:
  void Store(ManifestItem item);

  // Replaced items stay here, as the other key may still lead to them.
  std::vector<ManifestItem> items;
  std::unordered_map<std::string, size_t> byName;
  std::unordered_map<std::string, size_t> byHash;
};

namespace V2 {

inline constexpr std::string_view kRuntime = "runtime/";

// "runtime/" and the path in lower case.
std::string KeyOf(std::string_view path);

struct ManifestItem {
  // The file name of its archive.
  std::string Path;
  AssetTypeEnum Type = AssetTypeEnum::Others;
  std::vector<std::string> Depend;

  static void VisitFields(auto& self, auto&& visit) {
    visit(Field{"Path"}, self.Path);
    visit(Field{"Type"}, self.Type);
    visit(Field{"Depend"}, self.Depend);
  }
};

// Version 2: a map, and one asset an archive.
struct ManifestConfig {
  ManifestConfig() = default;
  explicit ManifestConfig(std::string_view json);

  // Null when there is none.
  const ManifestItem* GetManifest(const std::string& name) const;
  std::string ToString() const;

  std::map<std::string, ManifestItem> ManifestMap;
};

}  // namespace V2
}  // namespace KwFramework
