// The addresses that come packaged with a client.
#pragma once

#include "core/components/component.h"
#include "core/log.h"
#include "samples/config/config_helper.h"

namespace ZoModel {

struct GlobalProto {
  static void VisitFields(auto& self, auto&& visit) {
    visit(Field{"AssetBundleServerUrl"}, self.AssetBundleServerUrl);
    visit(Field{"Address"}, self.Address);
  }

  // Of this platform's archives.
  std::string GetUrl() const {
    std::string url = AssetBundleServerUrl + "Android/";
    Log::Debug(url);
    return url;
  }

  std::string AssetBundleServerUrl;
  std::string Address;
};

class GlobalConfigComponent : public Component, public HasInstance<GlobalConfigComponent> {
 public:
  void Awake() {
    BecomeInstance();
    GlobalProto = ConfigHelper::ToObject<ZoModel::GlobalProto>(ConfigHelper::GetGlobal());
  }

  ZoModel::GlobalProto GlobalProto;
};

}  // namespace ZoModel
