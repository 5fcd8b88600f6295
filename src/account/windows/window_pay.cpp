/*
 * Takes one good through checkout. ShowPayInfo or ShowDiscountInfo puts it into Data, Buy turns
 * the chosen toggle into a PayType, and Order hands the good and the request to the OrderTracker
 * along with two callbacks. StartPayment then picks the way to pay by the PayType of the order it
 * gets, and OnPaid refreshes what has changed and closes the window. On an iPhone the order is
 * placed as soon as the good arrives, without Buy.
 */
#include "account/windows/window_pay.h"

#include "account/model/charge_component.h"
#include "account/model/login_helper.h"
#include "account/model/order_tracker.h"
#include "account/model/package_config_component.h"
#include "core/text/json_helper.h"
#include "engine/host/platform.h"

namespace ZoHotfix {
namespace {

// What the server sends as the PayUrl of a WeChat order.
struct WechatPay {
  std::string appid;
  std::string noncestr;
  std::string package;
  std::string partnerid;
  std::string sign;
  std::string prepayid;
  int64_t timestamp = 0;

  // The names are the JSON keys that PayByWechat reads, so a new member needs a line here as well.
  // The deduced self lets one function serve const and mutable objects.
  static void VisitFields(auto& self, auto&& visit) {
    visit(Field{"appid"}, self.appid);
    visit(Field{"noncestr"}, self.noncestr);
    visit(Field{"package"}, self.package);
    visit(Field{"partnerid"}, self.partnerid);
    visit(Field{"sign"}, self.sign);
    visit(Field{"prepayid"}, self.prepayid);
    visit(Field{"timestamp"}, self.timestamp);
  }
};

}  // namespace

void Window_Pay::RegisterActions() {
  Handle(WinMsg::ShowPayInfo, &Window_Pay::ShowPayInfo);
  Handle(WinMsg::ShowDiscountInfo, &Window_Pay::ShowDiscountInfo);
}

void Window_Pay::Init() {
  OnSilentTap(CloseBtn, &Window_Pay::Close);
  OnSilentTap(BuyButton, &Window_Pay::Buy);
}

void Window_Pay::Open() {
  AWindow::Open();
  PayLoadTrans.Hide();
  // This has to come before the good of this opening is shown, since on an iPhone ShowPayInfo
  // places an order at once.
  OrderTracker::Get().ForgetPendingOrder();
}

void Window_Pay::ShowPayInfo(const Charge* good) {
  if (!good) {
    // Buy then finds no good and answers with a tip.
    Data = std::nullopt;
    return;
  }
  Data = *good;
  // An iPhone has one way to pay, and its own dialog for it.
  const bool offersProviders = CurrentPlatform() != RuntimePlatform::IPhone;
  for (const char* part : {"Image", "bg", "Head", "Body", "Footer"}) {
    Find(part).SetActive(offersProviders);
  }
  if (offersProviders) {
    ShowGood(ToText(good->price));
  } else {
    Order({.PayType = "IOS"});
  }
}

// For "12|6" the good is 12, and "6" is shown as its price instead of the good's own. Text without
// exactly one bar leaves Data alone; an id that is no number empties it.
void Window_Pay::ShowDiscountInfo(const std::string& text) {
  if (std::ranges::count(text, '|') != 1) {
    return;
  }
  const size_t bar = text.find('|');
  const std::optional<int32_t> goodId = ParseInt(text.substr(0, bar));
  Data = goodId ? ChargeComponent::Instance()->GetChargeByGoodId(*goodId) : std::nullopt;
  if (Data) {
    ShowGood(text.substr(bar + 1));
  }
}

// Needs Data to be set. A good without gold gets an empty info line.
void Window_Pay::ShowGood(const std::string& price) {
  ProduceTitle->SetText(Data->name);
  ProducePrice->SetText(price + "元");
  ProduceInfo->SetText(Data->gold > 0 ? Format("商品详情：{0}金币", Data->gold) : "");
  AlipayToggle->SetOn(true);
}

void Window_Pay::Buy() {
  if (!Data) {
    ShowTips("数据错误！");
    return;
  }
  const PackageConfigComponent& package = *PackageConfigComponent::Instance();
  const std::string channel = ToText(LoginHelper::GetChannelId());
  if (AlipayH5Toggle->IsOn() || AlipayToggle->IsOn()) {
    Order({.PayType = AlipayH5Toggle->IsOn() ? "H5Alipay" : "Alipay",
           .Channel = channel,
           .AlipayShopId = package.AliPayAppId});
  } else if (WechatToggle->IsOn() || WechatToggle2->IsOn()) {
    // An app id of "wx" is sent as "wx_01" for the first WeChat toggle and as "wx_02" for the
    // second.
    Order({.PayType = "H5Wechat",
           .Channel = channel,
           .WechatPayAppId = package.WechatLoginAppId + (WechatToggle->IsOn() ? "_01" : "_02")});
  }
}

// Dereferences Data, so a caller has to make sure that it holds a good.
void Window_Pay::Order(Actor_PayNewOrder request) {
  OrderTracker::Get().Place({.window = WinEnum::Win_Pay,
                             .waitingMark = PayLoadTrans,
                             .creditedItem = ItemIdType::Gold,
                             .startPayment = {this, &Window_Pay::StartPayment},
                             .onPaid = {this, &Window_Pay::OnPaid}},
                            *Data, std::move(request));
}

// PayUrl is a signed order, so it stays out of the log.
void Window_Pay::StartPayment(const Actor_PayNewOrder& order, const Charge& good) {
  if (order.PayType == "H5Alipay") {
    PayInBrowser(order.PayUrl);
  } else if (order.PayType == "Alipay") {
    Log::Info("收到支付宝原生支付回调：" + order.PayType);
    OrderTracker::ReportRequest(order.OrderId, good, "alipay");
    LoginHelper::CallJavaFunc("Alipay", {order.PayUrl});
  } else if (order.PayType == "H5Wechat") {
    OrderTracker::ReportRequest(order.OrderId, good, "wechat");
    Log::Info("收到微信原生支付回调：" + order.PayType);
    PayByWechat(order.PayUrl);
  } else if (order.PayType == "IOS") {
    OrderTracker::Get().Poll();
  }
}

void Window_Pay::PayInBrowser(const std::string& address) {
  try {
    OpenAddress(address);
  } catch (const std::exception&) {
    // No payment will follow, so the waiting mark must not stay up.
    PayLoadTrans.Hide();
    ShowTips("支付服务暂时维护，请稍后再试");
  }
}

void Window_Pay::PayByWechat(const std::string& payload) {
  try {
    const auto pay = JsonHelper::FromJson<WechatPay>(payload);
    // The values go by position, in an order that differs from that of the struct. The try covers
    // unreadable JSON as well as a failing call.
    Host::Call("WechatPay", {pay.appid, pay.partnerid, pay.prepayid, pay.noncestr, pay.package,
                             ToText(pay.timestamp), pay.sign});
  } catch (const std::exception&) {
    PayLoadTrans.Hide();
    ShowTips("当前客户端版本无法支持微信支付，请联系客服");
  }
}

void Window_Pay::OnPaid(const Charge& good) {
  OrderTracker::RefreshWhatAPaymentChanges(good.ChargeId);
  CloseWindow(WinEnum::Win_Pay);
}

}  // namespace ZoHotfix
