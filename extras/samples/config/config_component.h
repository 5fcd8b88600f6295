// A layer's configuration tables, by the class of their records:
//
//   AddCategory<ACategoryOf<UnitConfig>>(types, AppType::ClientM);
//   config->Get<UnitConfig>(1001)->Name;
#pragma once

#include <map>

#include "core/components/type_table.h"
#include "core/helpers/app_type.h"
#include "samples/config/category.h"

namespace ZoModel {

struct ConfigAttribute {
  // The processes that load the category.
  AppType Type;
  Ref<ACategory> (*create)();
};

template <std::derived_from<ACategory> Category, class Layer>
void AddCategory(Zo::TypeTable<Layer>& types, AppType loadedBy) {
  types.Add(ConfigAttribute{loadedBy, [] { return Ref<ACategory>(MakeRef<Category>()); }});
}

}  // namespace ZoModel

namespace Zo {

template <class Layer>
class ConfigComponent final : public Component<Layer> {
 public:
  void Load();

  // These three throw when T has no category. An unknown id gives an empty result.
  template <class T>
  Ref<const T> GetOne() const {
    return As<T>(Require(typeid(T)).GetOne());
  }
  template <class T>
  Ref<const T> Get(int64_t id) const {
    return As<T>(Require(typeid(T)).TryGet(id));
  }
  template <class T>
  std::vector<Ref<const T>> GetAll() const {
    std::vector<Ref<const T>> all;
    for (const Ref<const IConfig>& record : Require(typeid(T)).GetAll()) {
      all.push_back(As<T>(record));
    }
    return all;
  }

  // These two give an empty result instead.
  template <class T>
  Ref<const T> TryGet(int64_t id) const {
    return GetCategory(typeid(T)) ? Get<T>(id) : nullptr;
  }
  Ref<ACategory> GetCategory(const std::type_info& type) const;

 private:
  template <class T>
  static Ref<const T> As(const Ref<const IConfig>& record) {
    return Ref<const T>(std::static_pointer_cast<const T>(record.Pointer()));
  }

  const ACategory& Require(const std::type_info& type) const;

  std::map<std::type_index, Ref<ACategory>> allConfig;
};

extern template class ConfigComponent<ModelLayer>;
extern template class ConfigComponent<HotfixLayer>;

}  // namespace Zo

namespace ZoModel {
using ConfigComponent = Zo::ConfigComponent<Zo::ModelLayer>;
}

namespace ZoHotfix {
using ConfigComponent = Zo::ConfigComponent<Zo::HotfixLayer>;
}

namespace Tavrel {
using ZoHotfix::ConfigComponent;
}
