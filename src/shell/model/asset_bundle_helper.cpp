#include "shell/model/asset_bundle_helper.h"

#include <algorithm>

#include "core/errors.h"
#include "core/text/format.h"
#include "shell/files/path.h"
#include "shell/model/resources_component.h"

namespace ZoModel {

std::vector<std::string> AssetBundleManifest::GetAllDependencies(const std::string& name) const {
  std::vector<std::string> reached{name};
  for (size_t next = 0; next < reached.size(); ++next) {
    const auto found = directDependencies.find(reached[next]);
    if (found == directDependencies.end()) {
      continue;
    }
    for (const std::string& dependency : found->second) {
      if (std::ranges::find(reached, dependency) == reached.end()) {
        reached.push_back(dependency);
      }
    }
  }
  return {reached.begin() + 1, reached.end()};
}

namespace AssetBundleHelper {

std::string IntToString(int value) {
  return ToText(value);
}

std::string StringToAB(std::string_view value) {
  return std::string(value) + ".zip";
}

std::string IntToAB(int value) {
  return StringToAB(IntToString(value));
}

std::string BundleNameToLower(std::string_view value) {
  return value == "StreamingAssets" ? std::string(value) : KwFramework::IPath::ToLower(value);
}

std::vector<std::string> GetDependencies(const std::string& assetBundleName) {
  return ResourcesComponent::AssetBundleManifestObject().GetAllDependencies(assetBundleName);
}

std::vector<std::string> GetSortedDependencies(const std::string& assetBundleName) {
  std::vector<std::string> parents;
  OrderedMap<std::string, int64_t> info;
  CollectDependencies(parents, assetBundleName, info);

  std::vector<std::string> names;
  for (const auto& [name, weight] : info) {
    names.push_back(name);
  }
  std::ranges::stable_sort(names, {}, [&](const std::string& name) { return info.At(name); });
  return names;
}

void CollectDependencies(std::vector<std::string>& parents, const std::string& assetBundleName,
                         OrderedMap<std::string, int64_t>& info) {
  parents.push_back(assetBundleName);
  const std::vector<std::string> dependencies = GetDependencies(assetBundleName);
  for (const std::string& parent : parents) {
    info[parent] += std::ssize(dependencies);
  }
  for (const std::string& dependency : dependencies) {
    if (std::ranges::find(parents, dependency) != parents.end()) {
      throw InvalidOperationError(
          Format("包有循环依赖，请重新标记: {0} {1}", assetBundleName, dependency));
    }
    CollectDependencies(parents, dependency, info);
  }
  parents.pop_back();
}

}  // namespace AssetBundleHelper
}  // namespace ZoModel

std::string ZoHotfix::AssetBundleHelper::GetBundleNameById(std::string_view id) {
  constexpr size_t kPrefixLength = 3;
  if (id.size() < kPrefixLength) {
    throw std::out_of_range("the id is too short: " + std::string(id));
  }
  if (id[0] >= '1' && id[0] <= '3') {
    return "3000";
  }
  return std::string(id[0] == '9' ? "900" : id.substr(0, kPrefixLength));
}
