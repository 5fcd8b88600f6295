/*
 * Shows two tabs, offers and gift packs, through one scroll list, with currentType deciding which
 * kind of row is drawn. Turning on a toggle sets currentType and lists the entries, and the list
 * then calls OnGetItemByIndex for its rows. Offers come from the server's last answer, kept in
 * NationDayDatas; packs come from ChargeComponent. Tapping a row asks the server for the reward or
 * opens the checkout, and a granted reward makes the window ask for the offers again.
 */
#include "activities/windows/national_day/window_national_day.h"

#include "account/model/bag_component.h"
#include "account/model/charge_component.h"
#include "core/text/format.h"
#include "ui/dialogs/purchases.h"
#include "ui/services/item_get_component.h"
#include "ui/services/tips.h"

namespace Tavrel::UI {
namespace {

constexpr int kCells = 4;
constexpr const char* kGoldIcon = "Prefabs/Items/j1";
constexpr const char* kRedDiamondIcon = "Prefabs/Items/z2";

// Gold and red diamonds have icons under fixed names; the picture of another item is named by its
// id, so id 17 gives "Prefabs/Items/17".
void ShowIcon(Node image, int64_t itemId) {
  const std::string path = itemId == ItemIdType::Gold       ? std::string(kGoldIcon)
                           : itemId == ItemIdType::RedJewel ? std::string(kRedDiamondIcon)
                                                            : Format("Prefabs/Items/{0}", itemId);
  ShowPicture(image.Get<Image>(), PictureOf(path));
}

Node Cell(Node item, int number) {
  return item.Find(Format("List/{0}", number));
}

// Cells count from 1, as their nodes are named. The caller hides the four cells first, and this
// shows again just those it fills.
void FillCell(Node item, int number, int64_t itemId, std::string_view count) {
  const Node cell = Cell(item, number);
  ShowIcon(cell.Find("ItemImage"), itemId);
  cell.Find<Text>("Text")->SetText(count);
  cell.Show();
}

// A button that can do nothing now is grey, and says why.
void Label(Node button, std::string_view text, bool isAvailable) {
  button.Find<Text>("Text")->SetText(text);
  button.Find<Text>("Gray/Text")->SetText(text);
  button.Find("Gray").SetActive(!isAvailable);
}

void HideCells(Node item) {
  for (int number = 1; number <= kCells; ++number) {
    Cell(item, number).Hide();
  }
}

// While the charge details are absent, no pack counts as bought.
bool IsBoughtToday(int32_t chargeId) {
  const auto& details = ChargeComponent::Instance()->UserChargeDetails;
  return details && std::ranges::count(details->DayBuyChargeGoods, chargeId) > 0;
}

}  // namespace

void Window_NationalDay::Init() {
  OnTap(BtnClose, [this] { CloseForNextPopup(*this); });
  Listen(&Window_NationalDay::OnGetNationDayData);
  ListenForSuccess(&Window_NationalDay::OnGetNationDayReward);
  // A pack paid for at the checkout is marked at once. The catalogue, which listens from the
  // start, has stored the details by then.
  Listen(Msg::UserChargeDetails, &Window_NationalDay::MarkBoughtPacks);
  ToggleWordActivity->OnChange(this, [this](bool on) {
    if (on) {
      ShowOffers();
    }
  });
  ToggleChargeActivity->OnChange(this, [this](bool on) {
    if (on) {
      ShowPacks();
    }
  });
}

void Window_NationalDay::Open() {
  AWindow::Open();
  // Turning the toggle on shows the packs by itself.
  if (ToggleChargeActivity->IsOn()) {
    // With the toggle already on there is no change to wait for, so the packs are listed directly.
    ShowPacks();
  } else {
    ToggleChargeActivity->SetOn(true);
  }
}

void Window_NationalDay::ShowPacks() {
  // currentType has to be set before the list is shown, because the row callback reads it to
  // choose between FillPack and FillOffer.
  currentType = Packs;
  ShowEntries(static_cast<int>(ChargeComponent::Instance()->NationDayGiftIds.size()));
}

// The last offers stand until the new ones arrive, so that no pack is left among them.
void Window_NationalDay::ShowOffers() {
  currentType = Offers;
  ShowEntries(static_cast<int>(NationDayDatas.size()));
  Send(Actor_GetNationDayData{});
}

void Window_NationalDay::MarkBoughtPacks() {
  // On the offers tab nothing needs redrawing: FillPack reads the bought mark afresh when the
  // packs are next listed.
  if (currentType == Packs) {
    scrollList->Refresh();
  }
}

void Window_NationalDay::OnGetNationDayData(const Actor_GetNationDayData& data) {
  // The answer is stored even while the packs are shown, so ShowOffers can start from it later.
  NationDayDatas = data.CurrentNationalDayData;
  // An answer that comes after the player has gone back to the packs leaves them as they are.
  if (currentType == Offers) {
    ShowEntries(static_cast<int>(NationDayDatas.size()));
  }
}

void Window_NationalDay::ShowEntries(int count) {
  scrollList->Show(count, {this, &Window_NationalDay::OnGetItemByIndex});
}

void Window_NationalDay::OnGetItemByIndex(Node item, int index) {
  // A negative index has to be turned away before the cast, which would make it a huge unsigned
  // number.
  if (index < 0) {
    return;
  }
  const auto at = static_cast<size_t>(index);
  // The index is checked against the current tab's data, which may have become shorter since the
  // list was given its count.
  if (currentType == Offers && at < NationDayDatas.size()) {
    FillOffer(item, NationDayDatas[at]);
  } else if (currentType == Packs && at < ChargeComponent::Instance()->NationDayGiftIds.size()) {
    FillPack(item, ChargeComponent::Instance()->NationDayGiftIds[at]);
  }
}

void Window_NationalDay::FillOffer(Node item, const NationDayData& offer) {
  const Node title = item.Find("Title");
  const Node titleImage = title.Find("Image");
  if (offer.RewardItemId == ItemIdType::Gold || offer.RewardItemId == ItemIdType::RedJewel) {
    title.Get<Text>()->SetText("<size=24><color=yellow>" +
                               FixedWan(offer.RewardItemNum, 1, kAlwaysInWan, "W") +
                               "</color></size>\n" + CurrencyName(offer.RewardItemId));
    ShowIcon(titleImage, offer.RewardItemId);
  }
  titleImage.Show();

  HideCells(item);
  bool isLacking = false;
  int number = 1;
  for (const NationDayItemData& need : offer.NationDayItemDataList) {
    if (number > kCells) {
      break;
    }
    FillCell(item, number++, need.NeedItemId,
             Format("{0}/{1}", need.CurrentItemNum, need.NeedItemNum));
    // One shortage is enough to block the exchange: needs of 9/2 and 3/5 leave isLacking true
    // whatever their order.
    isLacking = isLacking || need.CurrentItemNum < need.NeedItemNum;
  }

  const Ref<Button> button = item.Find<Button>("BtnExchange");
  Label(button->GetNode(), isLacking ? "材料不足" : "兑换", !isLacking);
  if (isLacking) {
    OnTap(button, [] { ShowTips("材料不足，无法兑换哦"); });
  } else {
    OnTap(button,
          [id = offer.NationDayDataId] { Send(Actor_GetNationDayReward{.NationDayDataId = id}); });
  }
}

void Window_NationalDay::FillPack(Node item, int32_t chargeId) {
  const Optional<Charge> pack = ChargeComponent::Instance()->GetChargeByGoodId(chargeId);
  const Node title = item.Find("Title");
  // A row may have shown an offer before, so its title picture is hidden here; FillOffer shows it
  // again.
  title.Find("Image").Hide();
  HideCells(item);
  const Ref<Button> button = item.Find<Button>("BtnExchange");
  if (!pack) {
    // The catalogue has not arrived, or lacks the good: the row shows nothing to buy.
    title.Get<Text>()->SetText("");
    Label(button->GetNode(), "", false);
    OnTap(button, [] {});
    return;
  }
  title.Get<Text>()->SetText(Format("<size=24><color=yellow>{0}元</color></size>\n", pack->price));

  int number = 1;
  // Gold, if the pack has some, takes the first cell and leaves three for items; a pack without
  // gold can show four items.
  if (pack->gold >= 1) {
    FillCell(item, number++, ItemIdType::Gold, FixedWan(pack->gold, 0, kAlwaysInWan));
  }
  for (const std::vector<int64_t>& entry : pack->Items()) {
    if (number > kCells) {
      break;
    }
    // An entry holds the item id first and the amount second.
    FillCell(item, number++, entry[0], ToText(entry[1]));
  }

  const bool isBought = IsBoughtToday(pack->ChargeId);
  Label(button->GetNode(), isBought ? "今日已购买" : Format("￥{0}元", pack->price), !isBought);
  if (isBought) {
    OnTap(button, [] { ShowTips("今日已购买，明日再来哦！"); });
  } else {
    // The handler keeps its own copy of the pack, since the local one is gone by the time of the
    // tap.
    OnTap(button, [good = *pack] { OpenCheckOut(good); });
  }
}

void Window_NationalDay::OnGetNationDayReward(const Actor_GetNationDayReward& reward) {
  // Amounts beyond the 32-bit range are clamped to its limits rather than wrapped.
  ItemGetComponent::Instance()->ShowItemGet(
      {.Gold = Saturate<int32_t>(reward.Gold), .RedDiamond = Saturate<int32_t>(reward.RedDiamond)},
      {});
  // The reward message carries no new item counts, so the offers are requested again;
  // OnGetNationDayData redraws them if their tab is still current. The bag is refreshed for the
  // same reason.
  Send(Actor_GetNationDayData{});
  BagComponent::GetBagInfos();
}

}  // namespace Tavrel::UI
