// The names of the model layer's archives, and the order in which they have to be loaded.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/namespaces.h"
#include "core/ordered_map.h"

namespace ZoModel {

struct AssetBundleManifest {
  // Direct and indirect ones, each once, and never the archive itself.
  std::vector<std::string> GetAllDependencies(const std::string& name) const;

  std::map<std::string, std::vector<std::string>> directDependencies;
};

namespace AssetBundleHelper {

std::string IntToString(int value);
// With the archives' file extension.
std::string StringToAB(std::string_view value);
std::string IntToAB(int value);
std::string BundleNameToLower(std::string_view value);

std::vector<std::string> GetDependencies(const std::string& assetBundleName);
// Whatever is needed comes before what needs it, and the archive itself last. Throws for a cycle.
std::vector<std::string> GetSortedDependencies(const std::string& assetBundleName);
// Adds to the weight in `info` of each archive how many it needs, at any depth.
void CollectDependencies(std::vector<std::string>& parents, const std::string& assetBundleName,
                         OrderedMap<std::string, int64_t>& info);

}  // namespace AssetBundleHelper
}  // namespace ZoModel

namespace ZoHotfix::AssetBundleHelper {

// Throws for an id of fewer than three characters.
std::string GetBundleNameById(std::string_view id);

}  // namespace ZoHotfix::AssetBundleHelper
