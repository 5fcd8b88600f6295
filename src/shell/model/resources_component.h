// The model layer's own cache of assets, by archive and name. It is apart from KwResources.
#pragma once

#include <map>

#include "core/components/component.h"
#include "shell/resources/asset.h"

namespace ZoModel {

class ResourcesComponent : public Component {
 public:
  // The case of an archive's name does not matter. GetAsset throws when there is no such asset.
  void AddResource(std::string_view bundleName, const std::string& assetName,
                   KwFramework::Asset resource);
  KwFramework::Asset GetAsset(std::string_view bundleName, const std::string& assetName) const;

 private:
  void OnDispose() override { resourceCache.clear(); }

  std::map<std::string, std::map<std::string, KwFramework::Asset>> resourceCache;
};

}  // namespace ZoModel
