#include "shell/model/resources_component.h"

#include "core/text/format.h"
#include "shell/files/path.h"

namespace ZoModel {

using KwFramework::Asset;
using KwFramework::IPath::ToLower;

void ResourcesComponent::AddResource(std::string_view bundleName, const std::string& assetName,
                                     Asset resource) {
  resourceCache[ToLower(bundleName)][assetName] = std::move(resource);
}

Asset ResourcesComponent::GetAsset(std::string_view bundleName,
                                   const std::string& assetName) const {
  const auto bundle = resourceCache.find(ToLower(bundleName));
  if (bundle == resourceCache.end() || !bundle->second.contains(assetName)) {
    throw MissingObjectError(Format("not found asset: {0} {1}", bundleName, assetName));
  }
  return bundle->second.at(assetName);
}

}  // namespace ZoModel
