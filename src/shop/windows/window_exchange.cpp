/*
 * Sorts the known offers into four tabs and sends each tap down the path its tab calls for. The
 * current tab and the highlighted id are shared state: SelectTab and ChangePage set them, and
 * ShowOffers and FillSlot read them. Cash offers need a bound Alipay account and a confirmation
 * before CashOut sends the request, with an overlay up until the answer arrives. A successful
 * answer refreshes the bag and the offers, and the message that new offers are in redraws the
 * grid.
 */
#include "shop/windows/window_exchange.h"

#include "account/model/bag_component.h"
#include "activities/model/novice_component.h"
#include "proto/common/items.h"
#include "shop/model/exchange_component.h"
#include "ui/dialogs/confirmations.h"
#include "ui/services/flying_component.h"
#include "ui/services/item_get_component.h"
#include "ui/widgets/balance_counter.h"
#include "ui/widgets/lists.h"

namespace ZoHotfix {
namespace {

using Tab = Window_Exchange::Tab;

struct TabButton {
  Tab tab;
  std::string_view path;
};

constexpr TabButton kTabButtons[] = {
    {Tab::Gold, "Shop/Meun/GoldBtn"},
    {Tab::RedDiamond, "Shop/Meun/RedDiamondBtn"},
    {Tab::Cash, "Shop/Meun/CashBtn"},
    {Tab::Items, "Shop/Meun/ItemBtn"},
};

// The steps must stay consecutive with the window's "NoviceGo" children, because Init numbers
// those upward from 13.
constexpr int kGuideStepOfWelcome = 13;
constexpr int kGuideStepOfGemOffer = 15;
constexpr int kGuideStepOfCashTab = 16;
constexpr int kGuideStepOfCashOffer = 17;

constexpr int kFirstCashPicture = 29131001;
constexpr int kCashPictureCount = 6;
constexpr int kLowStock = 20;
constexpr int kExchangeOfItems = 2;

// Gold for anything else, such as pearls, is the shop's to sell.
std::optional<Tab> TabOf(const ExchangeInfo& offer) {
  // No tab matches an empty result, so these offers are dropped from the grid. FillSlot relies on
  // this when it reads ItemInfo without a check.
  if (!offer.ItemInfo) {
    return std::nullopt;
  }
  switch (offer.ItemInfo->ItemId) {
    case ItemIdType::Gold:
      // Gold is listed here when it is paid for in red jewels or adventure points.
      if (offer.MoneyType == ItemIdType::RedJewel ||
          offer.MoneyType == ItemIdType::AdventurePoint) {
        return Tab::Gold;
      }
      return std::nullopt;
    case ItemIdType::RedJewel:
      return Tab::RedDiamond;
    case ItemIdType::LuckyMoney:
      return Tab::Cash;
    default:
      return Tab::Items;
  }
}

}  // namespace

void Window_Exchange::RegisterActions() {
  Handle(WinMsg::ExchangeChangePage, &Window_Exchange::ChangePage);
  Handle(WinMsg::ExchangeSetAlipay, [this] { SelectTypeTrans.Show(); });
}

void Window_Exchange::Init() {
  waitingOverlay.Hide();
  // The loop ends when the children do. The step rises with each one, so the first gets 13, the
  // second 14 and so on.
  for (int step = kGuideStepOfWelcome;
       const Node target : NumberedChildren(Transform(), "NoviceGo{0}")) {
    NoviceComponent::Instance()->SetStepTargetAndAction(step++, target);
  }
  OnSilentTap(btnClose, &Window_Exchange::Close);
  for (const auto& [tab, path] : kTabButtons) {
    OnSilentTap(Find(path).Find<Button>("UnSelect"), &Window_Exchange::SelectTab, tab);
  }
  alipayPanel = AddPanel<AlipayPanel>("SetAlipay");

  FollowBalance(txtGoldCoin, ItemIdType::Gold);
  FollowBalance(txtRedDiamond, ItemIdType::RedJewel);
  FollowBalance(txtPearl, ItemIdType::Pearl);
  // Offers may arrive after the window has opened, and this redraws the current tab when they do.
  Listen(Msg::AllExchangeInfo, &Window_Exchange::ShowOffers);
  Listen(&Window_Exchange::OnExchanged);
}

void Window_Exchange::Open() {
  AWindow::Open();
  // Has to come before SelectTab below, whose drawing would otherwise still highlight the slots
  // asked for last time.
  FocusExchangeId = 0;
  ExchangeComponent::GetExchangeInfo();
  waitingOverlay.Hide();
  SelectTypeTrans.Hide();
  // What one player typed is not for the next to read, or to bind.
  if (clearingForm.Claim()) {
    alipayPanel->ClearForm();
  }
  SelectTab(Tab::Gold);
  NoviceComponent::ShowNoviceStep(kGuideStepOfWelcome);
}

// "2", or with an item to highlight "2_3050".
void Window_Exchange::ChangePage(const std::string* page) {
  const std::string_view text = page ? std::string_view(*page) : "";
  const size_t split = text.find('_');
  // For "2_3050" the split is at 1: the tab is read from "2" and the highlight from "3050".
  // Anything after a second underscore is ignored, and a highlight that is not a number becomes 0.
  // Without an underscore the highlight keeps its value.
  if (split != std::string_view::npos) {
    const std::string_view rest = text.substr(split + 1);
    FocusExchangeId = ParseInt(rest.substr(0, rest.find('_'))).value_or(0);
  }
  const auto tab = static_cast<Tab>(ParseInt(text.substr(0, split)).value_or(0));
  // A number outside the tabs changes nothing on screen. The check is needed because the cast
  // accepts any number.
  if (tab < Tab::Gold || tab > Tab::Items) {
    return;
  }
  // The highlight is already set at this point, so the slots drawn by this call show it.
  SelectTab(tab);
  if (tab == Tab::RedDiamond) {
    NoviceComponent::ShowNoviceStep(kGuideStepOfGemOffer);
  } else if (tab == Tab::Cash) {
    NoviceComponent::ShowNoviceStep(kGuideStepOfCashOffer);
  }
}

void Window_Exchange::SelectTab(Tab tab) {
  currentExchangeType = tab;
  for (const TabButton& button : kTabButtons) {
    Find(button.path).Find("UnSelect").SetActive(button.tab != tab);
    Find(button.path).Find("Select").SetActive(button.tab == tab);
  }
  ShowOffers();
}

void Window_Exchange::ShowOffers() {
  // Works on a copy, as the erasing below would otherwise remove the other tabs' offers from the
  // shared component.
  std::vector<ExchangeInfo> offers = ExchangeComponent::Instance()->ExchangeInfos;
  std::erase_if(offers,
                [this](const ExchangeInfo& offer) { return TabOf(offer) != currentExchangeType; });
  ShowGrid(scrollList, "Item{0}", std::move(offers), this, &Window_Exchange::FillSlot);
}

void Window_Exchange::FillSlot(Node slot, const ExchangeInfo& offer, int place) {
  slot.Find<Text>("ItemText")->SetText(offer.ExchangeName);
  // Cash offers take their picture from their place in the grid, not from the item. Place 0 gives
  // 29131001, and place 5 and all later ones share 29131006.
  ShowItemIcon(slot.Find<Image>("ItemImg"),
               currentExchangeType == Tab::Cash
                   ? kFirstCashPicture + std::min(place, kCashPictureCount - 1)
                   : offer.ItemInfo->ItemId);
  ShowItemIcon(slot.Find<Image>("PriceIcon"), offer.MoneyType);
  slot.Find<Text>("PriceText")->SetText(WholeWan(offer.Num));
  // The highlight goes by the currency an offer is paid in, so several slots can be marked at
  // once.
  slot.Find("Focus").SetActive(offer.MoneyType == FocusExchangeId);
  slot.Find("HasGet").SetActive(offer.Stock <= 0);
  // A stock of 20 shows the remaining count and 21 shows none. At 0 the "HasGet" mark takes over
  // and the text is emptied, which also clears what a reused slot showed before.
  const bool isRunningOut = offer.Stock > 0 && offer.Stock <= kLowStock;
  slot.Find<Text>("TextLimit")->SetText(isRunningOut ? Format("剩余{0}次", offer.Stock) : "");
  slot.Find("Vip").SetActive(offer.VipLimit > 0);
  slot.Find<Text>("Vip/Name")->SetText(Format("VIP{0}", offer.VipLimit));
  OnSilentTap(slot.Find<Button>("PayButton"), &Window_Exchange::Take, offer);
}

void Window_Exchange::Take(const ExchangeInfo& offer) {
  Log::Info("点击了兑换按钮");
  // Gold is exchanged one unit at a time after a confirmation, and cash has its own checks. The
  // other tabs let the player choose a quantity in the picker.
  if (currentExchangeType == Tab::Gold) {
    ShowExchangeAction(offer, 1);
  } else if (currentExchangeType == Tab::Cash) {
    AskToCashOut(offer);
  } else {
    OpenWindow(WinEnum::Win_BuyItem, WinMsg::CustomExchange, offer);
  }
}

void Window_Exchange::AskToCashOut(const ExchangeInfo& offer) {
  const Ref<ExchangeComponent> exchange = ExchangeComponent::Instance();
  // Without a bound account there is nowhere to pay to, so the player is sent to the binding form,
  // emptied first, and has to tap the offer again afterwards.
  if (!exchange->IsAlipayBound()) {
    ShowTips("账户尚未绑定支付宝，请先绑定支付宝账号");
    SelectTypeTrans.Show();
    alipayPanel->ClearForm();
    return;
  }
  FlyingComponent::Instance()->ShowQuestion(
      Format("是否消费<color=#C92E14>{0}彩钻</color>兑换<color=#C92E14>{1}</color>"
             "到<color=#C92E14>支付宝账户</color>\n支付宝姓名：{2}\n支付宝账号(或手机号)：{3}",
             GeneralWan(offer.Num), offer.ExchangeName, exchange->AlipayName,
             exchange->AlipayAccount),
      Own(&Window_Exchange::CashOut, offer.ExchangeId));
}

void Window_Exchange::CashOut(int64_t exchangeId) {
  Send(Actor_ExchangeItem{.ExchangeId = exchangeId, .ExchangeNum = 1, .Type = kExchangeOfItems});
  // Stays up until OnExchanged hides it or the window is opened anew.
  waitingOverlay.Show();
}

void Window_Exchange::OnExchanged(const Actor_ExchangeItem& answer) {
  // Comes before the refusal check, so that a refused exchange does not leave the overlay covering
  // the window.
  waitingOverlay.Hide();
  if (TipIfRefused(answer)) {
    return;
  }
  const auto offer = ExchangeComponent::Instance()->GetExchangeInfoById(answer.ExchangeId);
  BagComponent::GetBagInfos();
  ExchangeComponent::GetExchangeInfo();
  SelectTypeTrans.Hide();
  // Cash does not go into the bag, so the answer's own message is shown in place of an item.
  if (offer && TabOf(*offer) == Tab::Cash) {
    ShowTips(answer.Message);
  } else if (offer && offer->ItemInfo) {
    // The amount is the item's number per unit times the units exchanged: 500 per unit taken 3
    // times shows 1500.
    ItemGetComponent::Instance()->ShowItemGet(
        offer->ItemInfo->ItemId, SaturatingMultiply(offer->ItemInfo->Num, answer.ExchangeNum));
  }
  NoviceComponent::ShowNoviceStep(kGuideStepOfCashTab);
}

}  // namespace ZoHotfix
