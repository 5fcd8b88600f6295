#include "shop/windows/promotions/promotion.h"

#include "account/model/charge_component.h"
#include "activities/model/novice_component.h"
#include "ui/dialogs/confirmations.h"
#include "ui/screens/navigation.h"

namespace ZoHotfix {
namespace {

void LabelButton(const Ref<Button>& button, std::string_view text, std::string_view label,
                 bool isPrice) {
  button->GetNode().Find<Text>(text)->SetText(label);
  button->GetNode().Find("Image").SetActive(isPrice);
}

}  // namespace

void Promotion::CloseForNextPopup() {
  Close();
  NoviceComponent::Instance()->ShowNextFirstPopup();
}

void Promotion::CloseForNextPopupInLobby() {
  if (IsOnScreen(ScreenViewEnum::Lobby)) {
    CloseForNextPopup();
  } else {
    Close();
  }
}

void Promotion::ShowsRulesOnTap(const Ref<Button>& button, std::string rules) {
  OnTap(button, &ShowNotice, std::move(rules));
}

bool HasCatalogueOrTip() {
  if (ChargeComponent::Instance()->GameChargeModel) {
    return true;
  }
  ShowTips("数据拉取中，请稍后重试");
  return false;
}

void BuyWithPearls(int64_t chargeId) {
  if (const Optional<Charge> good = ChargeComponent::Instance()->GetChargeByGoodId(chargeId)) {
    ShowPearlBuyAction(good->PearlPrice(), good->name, good->ChargeId);
  }
}

void CheckOut(int64_t chargeId, UILayer layer) {
  if (const Optional<Charge> good = ChargeComponent::Instance()->GetChargeByGoodId(chargeId)) {
    OpenWindow(WinEnum::Win_Pay, WinMsg::ShowPayInfo, *good, layer);
  }
}

int64_t PearlsFor(int32_t yuan) {
  return Charge{.price = static_cast<double>(yuan)}.PearlPrice();
}

Node ShowOnly(Node parent, std::string_view shown, std::span<const std::string_view> alternatives) {
  for (const std::string_view name : alternatives) {
    parent.Find(name).SetActive(name == shown);
  }
  return parent.Find(shown);
}

void ShowPearlPrice(const Ref<Button>& button, std::string_view price, std::string_view text) {
  LabelButton(button, text, price, true);
}

void ShowPlainLabel(const Ref<Button>& button, std::string_view label, std::string_view text) {
  LabelButton(button, text, label, false);
}

void ShowPile(const Ref<Image>& image, std::string_view pile) {
  ShowPicture(image, PictureOf(Format("Prefabs/Items/{0}", pile)));
}

void ShowPileOrIcon(const Ref<Image>& image, int64_t itemId) {
  if (itemId == ItemIdType::Gold || itemId == ItemIdType::RedJewel) {
    ShowPile(image, itemId == ItemIdType::Gold ? "j2" : "z2");
  } else {
    ShowItemIcon(image, itemId);
  }
}

}  // namespace ZoHotfix
