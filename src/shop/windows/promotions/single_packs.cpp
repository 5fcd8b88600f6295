#include "shop/windows/promotions/single_packs.h"

#include "account/model/charge_component.h"
#include "battle/field/player_component.h"
#include "proto/game/weapons.h"

namespace ZoHotfix {
namespace {

constexpr int32_t kSkinOnSale = 1001;

}  // namespace

void Window_YiYuanLiBao::Init() {
  OnTap(BtnClose, &Window_YiYuanLiBao::Close);
  OnTap(BuyButton, &BuyWithPearls, ChargeComponent::Newer1YuanChargeId);
}

void Window_Skin_1001::Init() {
  OnTap(BtnClose, [this] { CloseForNextPopup(*this); });
  OnTap(BuyButton, &CheckOut, ChargeComponent::Skin1001ChargeId, UILayer::Center);
  Listen(&Window_Skin_1001::OnGetUserSkinResp);
}

void Window_Skin_1001::Open() {
  AWindow::Open();
  Send(Actor_GetUserSkin{});
}

void Window_Skin_1001::OnGetUserSkinResp(const Actor_GetUserSkin& skins) {
  if (const Ref<PlayerComponent> plane = PlayerComponent::Instance()) {
    plane->SetSkinId(skins.CurrentSkinId != 0 ? ToText(skins.CurrentSkinId) : "");
  }
  std::string expiry = "暂未购买该皮肤";
  for (const UserSkinData& skin : skins.UserSkinDatas) {
    if (skin.SkinId == kSkinOnSale) {
      expiry = skin.ExpireTime;
    }
  }
  CurrentTimeText->SetText("重复购买时间将叠加，当前到期时间：" + expiry);
}

}  // namespace ZoHotfix
