#include "samples/config/config_component.h"

#include "core/components/game.h"

namespace Zo {

template <class Layer>
void ConfigComponent<Layer>::Load() {
  constexpr AppType kOwnFlag =
      std::same_as<Layer, ModelLayer> ? AppType::ClientM : AppType::ClientH;
  allConfig.clear();
  for (const auto& row : Game<Layer>::EventSystem()->template GetTypes<ConfigAttribute>()) {
    if (AppTypeHelper::Is(row.Type, kOwnFlag)) {
      const Ref<ACategory> category = row.create();
      category->BeginInit();
      category->EndInit();
      allConfig[category->ConfigType()] = category;
    }
  }
}

template <class Layer>
Ref<ACategory> ConfigComponent<Layer>::GetCategory(const std::type_info& type) const {
  const auto entry = allConfig.find(type);
  return entry == allConfig.end() ? nullptr : entry->second;
}

template <class Layer>
const ACategory& ConfigComponent<Layer>::Require(const std::type_info& type) const {
  if (!allConfig.contains(type)) {
    throw MissingObjectError("ConfigComponent not found key: " + FullTypeName(type));
  }
  return *allConfig.at(type);
}

template class ConfigComponent<ModelLayer>;
template class ConfigComponent<HotfixLayer>;

}  // namespace Zo
