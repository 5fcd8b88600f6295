#include "shop/model/registration.h"

#include "core/components/type_table.h"
#include "net/hotfix/push.h"
#include "shop/model/exchange_component.h"
#include "shop/model/red_packet_component.h"
#include "ui/services/item_get_component.h"

namespace ZoHotfix {
namespace {

void OnDayVipReward(const Actor_DayVipRewardInfo& push) {
  ItemGetComponent::Instance()->ShowItemGet({.Gold = push.Gold}, push.Items, /*isVip=*/true);
}

}  // namespace

void RegisterShopModel(TypeTable& types) {
  types.Awake(&ExchangeComponent::Awake);
  types.Awake(&RedPacketComponent::Awake);
  OnPush<Actor_DayVipRewardInfo>(types, &OnDayVipReward);
}

}  // namespace ZoHotfix
