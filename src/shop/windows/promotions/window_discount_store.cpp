/*
 * Fills one scroll list with the daily or the weekly packs, whichever toggle is on, and sells them
 * for pearls. Opening the window draws the list from the catalogue as it stands and then asks for
 * the charge details. Their arrival, like a choice of either toggle, leads to ReflushData, which
 * builds the rows again through FillRow. The list and the bought marks both go by IsDaily, so they
 * speak of the same period.
 */
#include "shop/windows/promotions/window_discount_store.h"

#include "account/model/charge_component.h"
#include "ui/widgets/lists.h"

namespace Tavrel::UI {
namespace {

// The highest price in yuan of each title plate but the last.
constexpr std::array<double, 7> kPlateBands{3, 8, 25, 68, 98, 198, 328};

void ShowTitle(Node title, const Charge& pack) {
  // The search finds the first limit that is not below the price, so a limit belongs to its own
  // plate: 8 gives plate 1, 9 gives plate 2, and a price above 328 gives 7, the last plate.
  const auto band = std::ranges::lower_bound(kPlateBands, pack.price) - kPlateBands.begin();
  for (const Node plate : title.Find("Bg").Children()) {
    plate.SetActive(plate.SiblingIndex() == band);
  }
  title.Find<Text>("Text")->SetText(pack.name);
}

}  // namespace

void Window_DiscountStore::Init() {
  OnTap(BtnClose, &Window_DiscountStore::Leave);
  OnChosen(BtnDaily, &Window_DiscountStore::ReflushData);
  OnChosen(BtnWeek, &Window_DiscountStore::ReflushData);
  // The catalogue, which listens from the start, has stored the details by then.
  Listen(Msg::UserChargeDetails, &Window_DiscountStore::ReflushData);
}

void Window_DiscountStore::Open() {
  AWindow::Open();
  if (HasCatalogueOrTip()) {
    BtnDaily->SetOn(true);
    // Called outright, so that the first drawing does not depend on the toggle reporting a change.
    ReflushData();
    ChargeComponent::GetUserChargeDetails();
  }
}

void Window_DiscountStore::ReflushData() {
  const Ref<ChargeComponent> catalogue = ChargeComponent::Instance();
  ShowList(scrollList,
           IsDaily() ? catalogue->GetDayDiscountCharge() : catalogue->GetWeekDiscountCharge(), this,
           &Window_DiscountStore::FillRow);
}

void Window_DiscountStore::FillRow(Node row, const Charge& pack) {
  ShowTitle(row.Find("Title"), pack);
  ShowPile(row.Find<Image>("1/ItemImage"), "n1");
  row.Find<Text>("1/Image/Text")->SetText(WholeWan(pack.gold, kAlwaysInWan));
  ShowRewards(NumberedChildren(row, "{0}", 2), pack.Items(), kRewardCell);

  const bool isBought = IsBought(pack);
  row.Find("BtnGet").SetActive(isBought);
  row.Find("BtnBuy").SetActive(!isBought);
  row.Find("Amount").SetActive(!isBought);
  row.Find<Text>("Amount/Text")->SetText(isBought ? "0" : "1");
  ShowPearlPrice(row.Find<Button>("BtnBuy"), ToText(pack.PearlPrice()));
  OnTap(row.Find<Button>("BtnBuy"), &BuyWithPearls, pack.ChargeId);
}

bool Window_DiscountStore::IsBought(const Charge& pack) const {
  const auto& details = ChargeComponent::Instance()->UserChargeDetails;
  // Until the details have arrived no pack counts as bought, and the rows show their buy buttons.
  return details && Contains(IsDaily() ? details->DayBuyChargeGoods : details->WeekBuyChargeGoods,
                             pack.ChargeId);
}

void Window_DiscountStore::Leave() {
  BtnDaily->SetOn(true);
  CloseForNextPopupInLobby(*this);
}

}  // namespace Tavrel::UI
