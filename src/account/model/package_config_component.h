// The WeChat and Alipay identifiers that belong to this game id and distribution channel.
#pragma once

#include <string>
#include <string_view>

#include "core/namespaces.h"

namespace ZoHotfix {

class PackageConfigComponent {
 public:
  static PackageConfigComponent* Instance();

  // With the default set.
  PackageConfigComponent();

  // Chooses the set and hands its Alipay part to the host. An unknown game id changes nothing.
  void Init();

  static std::string GameId();
  static int ChannelId();

  std::string WechatLoginAppId;
  std::string WechatPayId;
  std::string AliPayAppId;
  std::string AliPayPid;

 private:
  void Use(std::string_view setName);

  std::string AliPayPkey;
};

}  // namespace ZoHotfix
