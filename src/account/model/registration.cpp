#include "account/model/registration.h"

#include "account/model/bag_component.h"
#include "account/model/charge_component.h"
#include "account/model/skin_component.h"
#include "account/model/user_component.h"
#include "core/components/type_table.h"
#include "net/hotfix/push.h"
#include "proto/game/weapons.h"
#include "ui/services/tips.h"

namespace ZoHotfix {
namespace {

void OnSkinEquipped(const Actor_PlayerSkinEquip& answer) {
  if (!answer.Message.empty()) {
    ShowTips(answer.Message);
  }
}

}  // namespace

void RegisterAccountModel(TypeTable& types) {
  types.Awake(&UserComponent::Awake);
  types.Awake(&BagComponent::Awake);
  types.Awake(&SkinComponent::Awake);
  types.Awake(&ChargeComponent::Awake);
  OnPush<Actor_PlayerSkinEquip>(types, &OnSkinEquipped);
}

}  // namespace ZoHotfix
