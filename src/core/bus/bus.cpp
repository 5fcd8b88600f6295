/*
 * Routes each message key to one named service, so that publishers and listeners that resolve the
 * key here meet on the same one.
 */
#include "core/bus/bus.h"

namespace ZoHotfix {
namespace {

std::string_view ServiceNameOf(Msg key) {
  switch (key) {
    case Msg::UpdateGold:
    case Msg::UpdateRedDiamond:
    case Msg::UpdatePearl:
    case Msg::LobbyMaps:
    case Msg::ChangeWindow:
    case Msg::AutoRefreshMonster:
    case Msg::ManualRefreshMonster:
      // These keys each have a service to themselves, named after the key.
      return EnumHelper::Name(key);
    case Msg::LoginResultMsg:
      return "LoginResultData";
    case Msg::AutoAttackChange:
    case Msg::BatteryOrCannonChange:
    case Msg::RefreshUI:
    case Msg::ReGetUserInfo:
    case Msg::VipInfoGet:
    case Msg::ChangeBossRound:
    case Msg::BossDrop:
    case Msg::UserIsOffLine:
    case Msg::RedPoint:
    case Msg::RedPocketProgressClient:
    case Msg::WinLoadPercent:
      return kCustomService;
    default:
      // An unlisted key is sorted by its name alone, so the prefix decides whether it counts as
      // the client's own.
      return EnumHelper::Name(key).starts_with("C2C_") ? kCustomService : kProtoService;
  }
}

}  // namespace

Ref<DataListenerService> ServiceOf(Msg key) {
  return DataListenerServer::GetService(ServiceNameOf(key));
}

void Publish(Msg key, Value value) {
  ServiceOf(key)->Publish(key, std::move(value));
}

}  // namespace ZoHotfix
