#include "account/model/skin_component.h"

#include "core/bus/bus.h"
#include "proto/game/weapons.h"

namespace ZoHotfix {

void SkinComponent::Awake() {
  BecomeInstance();
  Listen(Msg::GetUserSkin, this,
         [this](const Actor_GetUserSkin& skins) { UserSkins = skins.UserSkinDatas; });
}

}  // namespace ZoHotfix
