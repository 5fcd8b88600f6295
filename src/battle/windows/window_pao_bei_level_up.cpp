#include "battle/windows/window_pao_bei_level_up.h"

#include "account/model/charge_component.h"

namespace ZoHotfix {
namespace {

Optional<Charge> Pack() {
  return ChargeComponent::Instance()->GetChargeByGoodId(ChargeComponent::Level5000ChargeId);
}

void Buy() {
  if (const Optional<Charge> pack = Pack()) {
    OpenWindow(WinEnum::Win_Pay, WinMsg::ShowPayInfo, *pack, UILayer::Center);
  }
}

}  // namespace

void Window_PaoBeiLevelUp::Init() {
  OnSilentTap(BtnClose, &Window_PaoBeiLevelUp::Close);
  OnSilentTap(BuyButton, &Buy);
}

void Window_PaoBeiLevelUp::Open() {
  AWindow::Open();
  const Optional<Charge> pack = Pack();
  Find<Text>("BuyButton/Text")->SetText(pack ? Format("{0}元购买", pack->price) : "购买");
}

}  // namespace ZoHotfix
