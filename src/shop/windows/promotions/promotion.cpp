#include "shop/windows/promotions/promotion.h"

#include "core/text/date_time.h"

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

std::string AlwaysInWan(int64_t amount) {
  return WholeWan(amount, INT64_MIN);
}

std::string InWanAboveOneWan(int64_t amount) {
  return WholeWan(amount, kWan + 1);
}

std::string ClockText(int64_t seconds) {
  const TimeSpan span = TimeSpan::FromSeconds(std::max(Saturate<int32_t>(seconds), 0));
  return Format("{0}时{1}分{2}秒", span.Hours(), span.Minutes(), span.Seconds());
}

}  // namespace ZoHotfix
