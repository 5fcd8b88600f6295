/*
 * Shows one fixed pack with its price and sends a tap on the buy button to the checkout.
 */
#include "battle/windows/window_pao_bei_level_up.h"

#include "account/model/charge_component.h"
#include "ui/dialogs/purchases.h"

namespace ZoHotfix {
namespace {

Optional<Charge> Pack() {
  return ChargeComponent::Instance()->GetChargeByGoodId(ChargeComponent::Level5000ChargeId);
}

}  // namespace

void Window_PaoBeiLevelUp::Init() {
  OnSilentTap(BtnClose, &Window_PaoBeiLevelUp::Close);
  OnSilentTap(BuyButton, &CheckOut, ChargeComponent::Level5000ChargeId, UILayer::Center);
}

void Window_PaoBeiLevelUp::Open() {
  AWindow::Open();
  // Looked up on each opening. If the pack isn't found, the button says only "buy", with no price.
  const Optional<Charge> pack = Pack();
  Find<Text>("BuyButton/Text")->SetText(pack ? Format("{0}元购买", pack->price) : "购买");
}

}  // namespace ZoHotfix
