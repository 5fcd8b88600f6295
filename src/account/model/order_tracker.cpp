#include "account/model/order_tracker.h"

#include "account/model/bag_component.h"
#include "account/model/charge_component.h"
#include "account/model/login_helper.h"
#include "account/model/sdk_mgr.h"
#include "account/model/user_component.h"
#include "core/log.h"
#include "engine/host/platform.h"
#include "engine/storage/preferences.h"
#include "net/hotfix/gate.h"
#include "net/hotfix/push.h"
#include "proto/messages.h"
#include "ui/screens/navigation.h"
#include "ui/services/tips.h"
#include "ui/window/open.h"

namespace ZoHotfix {
namespace {

constexpr TimeSpan kAbsenceThatEndsTheSession = TimeSpan::FromSeconds(40);
constexpr double kSecondsBetweenQueries = 1;
constexpr int kQueries = 5;
constexpr int kQueriesOnIPhone = 20;

// The preference that holds the id of the order that awaits its confirmation.
std::string PendingOrderKey() {
  const Optional<User>& user = UserComponent::Instance()->User;
  return Format("LastChargeOrderId_{0}", user ? user->UserId : 0);
}

bool IsPending(const std::string& orderId) {
  return Preferences::Has(PendingOrderKey()) && Preferences::GetText(PendingOrderKey()) == orderId;
}

bool IsGateGone() {
  const Ref<Session> gate = SessionComponent::Instance()->Session;
  return !gate || gate->IsDisposed();
}

// The provider is not remembered with the order, so every sale is reported as Alipay's.
void ReportSale(const std::string& orderId, double price) {
  const Optional<User>& user = UserComponent::Instance()->User;
  LoginHelper::CallJavaFunc("setPayEventSuccess", {orderId, "alipay", "CNY", ToText(price),
                                                   user && user->IsTodayUser ? "new" : "unnew"});
}

void AskForTheUserAgain() {
  Publish(Msg::ReGetUserInfo, "");
}

}  // namespace

struct OrderTracker::Slot {
  Slot() { tracker->StartListening(); }
  Ref<OrderTracker> tracker = MakeRef<OrderTracker>();
};

OrderTracker& OrderTracker::Get() {
  return *Global<Slot>().tracker;
}

void OrderTracker::StartListening() {
  ListenToPush(this, &OrderTracker::OnOrderAnswer);
  ListenToPush(this, &OrderTracker::OnQueryAnswer);
  if (const Ref<GameSdkMgr> host = SdkMgr::Ins().GameSdkMgr) {
    host->OnEnterBackGround(this, [this] { EnterBackGroundTime = DateTime::Now(); });
    host->OnExitBackGround(this, &OrderTracker::OnResume);
    host->OnAliPayCallback([](const std::string&) { Log::Info("收到支付宝支付回调"); });
  }
}

void OrderTracker::Place(Seller seller, Charge good, Actor_PayNewOrder request) {
  StopPolling();
  request.GoodId = good.ChargeId;
  Send(request);
  seller.waitingMark.Show();
  order = Order{std::move(seller), std::move(good)};
}

void OrderTracker::OnOrderAnswer(const Actor_PayNewOrder& answer) {
  if (!order || order->id || (answer.GoodId != 0 && answer.GoodId != order->good.ChargeId)) {
    return;
  }
  if (TipIfRefused(answer)) {
    std::exchange(order, {})->seller.waitingMark.Hide();
    return;
  }
  order->id = answer.OrderId;
  Preferences::SetText(PendingOrderKey(), answer.OrderId);
  order->seller.startPayment(answer, order->good);
}

void OrderTracker::ForgetPendingOrder() {
  StopPolling();
  order.reset();
  Preferences::Delete(PendingOrderKey());
}

void OrderTracker::OnResume() {
  const DateTime leftAt = std::exchange(EnterBackGroundTime, {}).value_or(DateTime::Now());
  // There is no session to lose before the next login.
  if (IsOnScreen(ScreenViewEnum::Login)) {
    return;
  }
  if (DateTime::Now() - leftAt < kAbsenceThatEndsTheSession && !IsGateGone()) {
    Poll();
    return;
  }
  Log::Info("已掉线，弹窗");
  polling.Stop();
  CloseWindow(WinEnum::Win_Pay);
  CloseWindow(WinEnum::Win_Shop);
  OpenWindow(WinEnum::Win_Popout, WinMsg::OffLineInfo, "");
}

void OrderTracker::Poll() {
  if (Preferences::Has(PendingOrderKey())) {
    StopPolling();
    IsInGetChargeState = true;
    LastChargeState = false;
    polling = Start(AskAbout(Preferences::GetText(PendingOrderKey())));
  }
}

Routine OrderTracker::AskAbout(std::string orderId) {
  const int login = UserComponent::Instance()->LoginCount();
  const int limit = CurrentPlatform() == RuntimePlatform::IPhone ? kQueriesOnIPhone : kQueries;
  for (int count = 0; IsInGetChargeState && count < limit; ++count) {
    Send(Actor_QueryChargeOrder{.OrderId = orderId});
    co_await Seconds(kSecondsBetweenQueries);
    if (IsGateGone() || UserComponent::Instance()->LoginCount() != login) {
      co_return;
    }
  }
  if (LastChargeState) {
    AskForTheUserAgain();
  } else {
    ShowTips("充值数据获取失败或已被取消");
  }
  if (const Order* placed = OrderWithId(orderId)) {
    placed->seller.waitingMark.Hide();
    CloseWindow(placed->seller.window);
  }
}

// The end of a poll must not close a window that has moved on to another good.
void OrderTracker::StopPolling() {
  if (polling.IsRunning() && LastChargeState) {
    AskForTheUserAgain();
  }
  polling.Stop();
}

void OrderTracker::OnQueryAnswer(const Actor_QueryChargeOrder& answer) {
  if (answer.Error != 0) {
    IsInGetChargeState = false;
  } else if (answer.Result && IsPending(answer.OrderId)) {
    Preferences::Delete(PendingOrderKey());
    IsInGetChargeState = false;
    LastChargeState = true;
    ShowPayment(answer);
    if (!polling.IsRunning()) {
      AskForTheUserAgain();
    }
  }
}

void OrderTracker::ShowPayment(const Actor_QueryChargeOrder& answer) const {
  const Order* paid = OrderWithId(answer.OrderId);
  if (!paid) {
    ShowTips("充值成功！");
    ReportSale(answer.OrderId, answer.Price);
    RefreshWhatAPaymentChanges();
    return;
  }
  RewardPairs rewards = paid->good.Items();
  if (answer.Gold > 0) {
    rewards.push_back({paid->seller.creditedItem, answer.Gold});
  }
  Log::Guarded([&] { ItemGetComponent::Instance()->ShowItemGet(rewards); });
  ShowTips("充值成功！");
  ReportSale(answer.OrderId, paid->good.price);
  paid->seller.waitingMark.Hide();
  paid->seller.onPaid(paid->good);
}

const OrderTracker::Order* OrderTracker::OrderWithId(const std::string& id) const {
  return order && order->id == id ? &*order : nullptr;
}

void OrderTracker::ReportRequest(const std::string& orderId, const Charge& good,
                                 std::string provider) {
  LoginHelper::CallJavaFunc("setPayEventRequest", {orderId, good.name, std::move(provider), "CNY",
                                                   ToText(good.price), ToText(good.gold)});
}

void OrderTracker::RefreshWhatAPaymentChanges(int32_t goodId) {
  Send(Actor_GetUserChargeDetails{});
  Send(Actor_GetUserFirstCharge{});
  Send(Actor_GetUserZhaoCaiInfo{});
  Send(Actor_GetUserCunQianBoxInfo{});
  Send(Actor_GetUserCardInfo{});
  BagComponent::GetBagInfos();
  CloseWindow(WinEnum::Win_PaoBeiLevelUp);
  CloseWindow(WinEnum::Win_YiYuanLiBao);
  CloseWindow(WinEnum::Win_DayLimitGift);
  Send(Actor_GetCannonMultipleInfo{});
  Send(Actor_GetBlindBoxData{});
  Send(Actor_GetChargeFanLiData{});
  if (goodId == ChargeComponent::Skin1001ChargeId) {
    Send(Actor_GetUserSkin{});
    ShowTips("皮肤购买且装备成功！");
  }
  Send(Actor_GetDianShiChengJinData{});
  Send(Actor_GetChargeChouData{});
}

}  // namespace ZoHotfix
