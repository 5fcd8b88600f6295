#include "shell/resources/manifest.h"

#include <set>

#include "core/text/json_helper.h"
#include "engine/console.h"
#include "shell/files/path.h"

namespace KwFramework {

namespace {

template <class T>
T Parse(std::string_view json, Document::Kind kind) {
  const Document document = ParseJson(json);
  document.Expect(kind);
  return FromDocument<T>(document);
}

void RequireSafeArchives(const std::string& own, const std::vector<std::string>& dependencies) {
  IPath::RequireSafe(own);
  for (const std::string& dependency : dependencies) {
    IPath::RequireSafe(dependency);
  }
}

}  // namespace

ManifestConfig::ManifestConfig(std::string_view json) {
  for (ManifestItem& item : Parse<std::vector<ManifestItem>>(json, Document::Kind::List)) {
    RequireSafeArchives(item.Hash, item.Depend);
    if (!item.Package.empty()) {
      IPath::RequireSafe(item.Package);
    }
    Store(std::move(item));
  }
}

const ManifestItem* ManifestConfig::GetManifestItemByName(const std::string& name) const {
  const auto found = byName.find(name);
  return name.empty() || found == byName.end() ? nullptr : &items[found->second];
}

const ManifestItem* ManifestConfig::GetManifestItemByHash(const std::string& hash) const {
  const auto found = byHash.find(hash);
  return found == byHash.end() ? nullptr : &items[found->second];
}

std::vector<ManifestItem> ManifestConfig::Items() const {
  std::vector<ManifestItem> current;
  for (const ManifestItem& item : items) {
    if (GetManifestItemByName(item.Name) == &item) {
      current.push_back(item);
    }
  }
  return current;
}

void ManifestConfig::AddItem(ManifestItem item) {
  const ManifestItem* old = GetManifestItemByName(item.Name);
  if (old && old->Hash != item.Hash) {
    Console::Error("资源重名:" + item.Name);
    item.Name += "_r";
  } else if (old && item.Depend.size() < old->Depend.size()) {
    return;
  }
  Store(std::move(item));
}

std::vector<std::string> ManifestConfig::GetAllAssetBundles() const {
  std::set<std::string> all;
  for (const ManifestItem& item : Items()) {
    all.insert(item.Name);
    all.insert(item.Depend.begin(), item.Depend.end());
  }
  return {all.begin(), all.end()};
}

std::string ManifestConfig::ToString() const {
  return JsonHelper::ToJson(Items());
}

void ManifestConfig::Store(ManifestItem item) {
  byName[item.Name] = items.size();
  byHash[item.Hash] = items.size();
  items.push_back(std::move(item));
}

namespace V2 {

std::string KeyOf(std::string_view path) {
  return std::string(kRuntime) + IPath::ToLower(path);
}

ManifestConfig::ManifestConfig(std::string_view json)
    : ManifestMap(Parse<std::map<std::string, ManifestItem>>(json, Document::Kind::Object)) {
  for (const auto& [key, item] : ManifestMap) {
    RequireSafeArchives(item.Path, item.Depend);
  }
}

const ManifestItem* ManifestConfig::GetManifest(const std::string& name) const {
  const auto found = ManifestMap.find(name);
  return name.empty() || found == ManifestMap.end() ? nullptr : &found->second;
}

std::string ManifestConfig::ToString() const {
  return JsonHelper::ToJson(ManifestMap);
}

}  // namespace V2
}  // namespace KwFramework
