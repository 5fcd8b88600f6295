#include "account/model/package_config_component.h"

#include "account/model/charge_component.h"
#include "account/model/login_helper.h"
#include "core/log.h"
#include "shell/settings/local_settings.h"

namespace ZoHotfix {
namespace {

constexpr std::string_view kDefaultSet = "Default";
// The one game whose set depends on the channel.
constexpr std::string_view kGameOfManyChannels = "1006";

struct ChannelRange {
  int first;
  int last;
  std::string_view setName;
};

constexpr ChannelRange kChannelRanges[] = {
    {1030, 1035, "Channels1030"}, {1036, 1036, "Game1008"},     {1038, 1040, "Game1008"},
    {1041, 1045, "Channels1041"}, {1046, 1050, "Channels1046"}, {1051, 1055, "Channels1051"},
};

std::string_view SetOfChannel(int channel) {
  for (const ChannelRange& range : kChannelRanges) {
    if (channel >= range.first && channel <= range.last) {
      return range.setName;
    }
  }
  return kDefaultSet;
}

}  // namespace

PackageConfigComponent* PackageConfigComponent::Instance() {
  return &Global<PackageConfigComponent>();
}

PackageConfigComponent::PackageConfigComponent() {
  Use(kDefaultSet);
}

std::string PackageConfigComponent::GameId() {
  return ChargeComponent::Instance()->GameId;
}

int PackageConfigComponent::ChannelId() {
  return LoginHelper::GetChannelId();
}

void PackageConfigComponent::Init() {
  const std::string game = GameId();
  Log::Info("开始初始化");
  Log::Info("当前GameId：{0}", game);
  if (game == kGameOfManyChannels) {
    Log::Info("当前GameId：{0}, 当前ChannelId：{1}, 准备执行初始化参数", game, ChannelId());
    Use(SetOfChannel(ChannelId()));
  } else if (game == "1007" || game == "1008") {
    Use("Game" + game);
  } else {
    return;
  }
  LoginHelper::CallJavaFunc("SetAliPayData", {AliPayAppId, AliPayPid, AliPayPkey});
}

void PackageConfigComponent::Use(std::string_view setName) {
  const LocalSettings& settings = LocalSettings::Get();
  const PackageIdentifiers set = FindFirst(settings.PackageSets, &PackageIdentifiers::Name, setName)
                                     .value_or(PackageIdentifiers());
  WechatLoginAppId = set.WechatAppId;
  WechatPayId = set.WechatAppId + "_01";
  AliPayAppId = set.AliPayAppId;
  AliPayPid = settings.AliPayPid;
  AliPayPkey = set.AliPayPkey;
}

}  // namespace ZoHotfix
