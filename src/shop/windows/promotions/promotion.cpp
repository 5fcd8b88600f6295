#include "shop/windows/promotions/promotion.h"

namespace ZoHotfix {
namespace {

void LabelButton(const Ref<Button>& button, std::string_view text, std::string_view label,
                 bool isPrice) {
  button->GetNode().Find<Text>(text)->SetText(label);
  button->GetNode().Find("Image").SetActive(isPrice);
}

}  // namespace

void Promotion::ShowsRulesOnTap(const Ref<Button>& button, std::string rules) {
  OnTap(button, &ShowNotice, std::move(rules));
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
