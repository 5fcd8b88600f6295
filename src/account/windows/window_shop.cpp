/*
 * Sells gold for pearls on one tab and pearls for money on the other. Select fills the one grid
 * that both tabs share, through FillGoldCell or FillPearlCell. A tap on a gold offer goes to the
 * exchange action, while one on a pearl good goes through Buy to the OrderTracker, which is given
 * StartPayment to launch Alipay. Open draws the offers at hand and then asks for them, and
 * OnOffers fills a grid that was left empty.
 */
#include "account/windows/window_shop.h"

#include "account/model/charge_component.h"
#include "account/model/login_helper.h"
#include "account/model/order_tracker.h"
#include "account/model/package_config_component.h"
#include "shop/model/exchange_component.h"
#include "ui/dialogs/confirmations.h"
#include "ui/widgets/balance_counter.h"
#include "ui/widgets/lists.h"

namespace ZoHotfix {
namespace {

constexpr int kLargestPile = 6;

// Works on a copy, so the component keeps its full list. ItemInfo is tested before its ItemId is
// read, and an offer without it is dropped.
std::vector<ExchangeInfo> GoldForPearls() {
  std::vector<ExchangeInfo> offers = ExchangeComponent::Instance()->ExchangeInfos;
  std::erase_if(offers, [](const ExchangeInfo& offer) {
    return !offer.ItemInfo || offer.ItemInfo->ItemId != ItemIdType::Gold ||
           offer.MoneyType != ItemIdType::Pearl;
  });
  return offers;
}

// The piles grow down the list.
void ShowPile(Node cell, std::string_view kind, int index) {
  // Index 0 gives pile 1 and index 5 gives pile 6; from there on it stays at 6.
  ShowPicture(cell.Find<Image>("ItemImg"),
              PictureOf(Format("Templates/Items/{0}{1}", kind, std::min(index + 1, kLargestPile))));
}

void ShowTab(const Ref<Button>& button, bool isSelected) {
  // The selected tab's button is hidden and the "Select" node beside it is shown, so the open tab
  // can't be tapped again.
  button->GetNode().SetActive(!isSelected);
  button->GetNode().Parent().Find("Select").SetActive(isSelected);
}

}  // namespace

void Window_Shop::Init() {
  OnSilentTap(btnClose, &Window_Shop::Close);
  OnSilentTap(GoldBtn, &Window_Shop::Select, Tab::Gold);
  OnSilentTap(PearlBtn, &Window_Shop::Select, Tab::Pearl);
  FollowBalance(txtGoldCoin, ItemIdType::Gold);
  FollowBalance(txtRedDiamond, ItemIdType::RedJewel);
  FollowBalance(txtPearl, ItemIdType::Pearl);
  Listen(Msg::AllExchangeInfo, &Window_Shop::OnOffers);
  // The lobby loads this window, and from then on every return to the game is checked.
  OrderTracker::Get();
}

void Window_Shop::Open() {
  AWindow::Open();
  Select(Tab::Gold);
  LoadingTrans.Hide();
  OrderTracker::Get().ForgetPendingOrder();
  ExchangeComponent::GetExchangeInfo();
}

void Window_Shop::Select(Tab tab) {
  currentExchangeType = tab;
  ShowTab(GoldBtn, tab == Tab::Gold);
  ShowTab(PearlBtn, tab == Tab::Pearl);
  if (tab == Tab::Gold) {
    ShowGrid(ScrollViewList, "Item{0}", GoldForPearls(), this, &Window_Shop::FillGoldCell);
  } else {
    ShowGrid(ScrollViewList, "Item{0}", ChargeComponent::Instance()->GetCustomCharge(), this,
             &Window_Shop::FillPearlCell);
  }
}

// For a shop that was opened before the first offers had come.
void Window_Shop::OnOffers() {
  // A grid that has cells is left as it is; new offers show in it at the next Select.
  if (IsOpen() && currentExchangeType == Tab::Gold && ScrollViewList->Count() == 0) {
    Select(Tab::Gold);
  }
}

void Window_Shop::FillGoldCell(Node cell, const ExchangeInfo& offer, int index) {
  cell.Find<Text>("Name")->SetText(offer.ExchangeName);
  ShowPile(cell, "n", index);
  cell.Find<Text>("Price/ItemText")->SetText(Format("{0}宝珠", offer.Num));
  // Both fillers set the pearl mark, since a cell may have served the other tab.
  cell.Find("Price/Pearl").Show();
  OnSilentTap(cell.Get<Button>(), &ShowExchangeAction, offer, 1);
}

void Window_Shop::FillPearlCell(Node cell, const Charge& good, int index) {
  cell.Find<Text>("Name")->SetText(good.name);
  ShowPile(cell, "b", index);
  cell.Find<Text>("Price/ItemText")->SetText(Format("{0}元", good.price));
  cell.Find("Price/Pearl").Hide();
  OnSilentTap(cell.Get<Button>(), &Window_Shop::Buy, good);
}

void Window_Shop::Buy(const Charge& good) {
  OrderTracker::Get().Place({.window = WinEnum::Win_Shop,
                             .waitingMark = LoadingTrans,
                             .creditedItem = ItemIdType::Pearl,
                             .startPayment = {this, &Window_Shop::StartPayment}},
                            good,
                            {.PayType = "Alipay",
                             .Channel = ToText(LoginHelper::GetChannelId()),
                             .AlipayShopId = PackageConfigComponent::Instance()->AliPayAppId});
}

void Window_Shop::StartPayment(const Actor_PayNewOrder& order, const Charge& good) {
  Log::Info("收到支付宝原生支付回调：" + order.PayType);
  // Reported before Alipay is called, so a launch that fails has been reported too.
  OrderTracker::ReportRequest(order.OrderId, good, "alipay");
  if (!LoginHelper::CallJavaFuncStr("Alipay", {order.PayUrl})) {
    ShowTips("支付服务暂时维护，请稍后再试");
    LoadingTrans.Hide();
  }
}

}  // namespace ZoHotfix
