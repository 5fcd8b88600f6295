// Follows an order that is paid with money. The payment happens in another app, so its outcome is
// learned by asking the server when the player comes back. The checkout and the pearl shop share
// the tracker, which gives each answer to the one that placed the order.
#pragma once

#include <optional>

#include "account/model/charge_model.h"
#include "core/text/date_time.h"
#include "engine/routine/routine.h"
#include "proto/game/charge.h"
#include "ui/window/ids.h"

namespace ZoHotfix {

class OrderTracker : public Shared {
 public:
  // The window that places an order.
  struct Seller {
    // Closed when the polling ends.
    WinEnum window = WinEnum::None;
    // Shown while the order is under way.
    Node waitingMark;
    // The item that a confirmation's `Gold` counts.
    int creditedItem = 0;
    // Hands the accepted order to the payment app.
    Callback<const Actor_PayNewOrder&, const Charge&> startPayment;
    // After the rewards have been shown.
    Callback<const Charge&> onPaid;
  };

  // It listens to the server and to the host from the first call on.
  static OrderTracker& Get();

  // `request` says how it is paid. It takes the place of any earlier order.
  void Place(Seller seller, Charge good, Actor_PayNewOrder request);
  // Does nothing without a pending order, and replaces a poll that is running.
  void Poll();
  void ForgetPendingOrder();

  // For the host's analytics.
  static void ReportRequest(const std::string& orderId, const Charge& good, std::string provider);
  static void RefreshWhatAPaymentChanges(int32_t goodId = 0);

 private:
  struct Order {
    Seller seller;
    Charge good;
    // None until the server has accepted it.
    std::optional<std::string> id;
  };
  struct Slot;

  void StartListening();
  void OnOrderAnswer(const Actor_PayNewOrder& answer);
  void OnResume();
  Routine AskAbout(std::string orderId);
  void StopPolling();
  void OnQueryAnswer(const Actor_QueryChargeOrder& answer);
  void ShowPayment(const Actor_QueryChargeOrder& answer) const;
  // Null for an order that an earlier run has placed.
  const Order* OrderWithId(const std::string& id) const;

  std::optional<Order> order;
  std::optional<DateTime> EnterBackGroundTime;
  RoutineHandle polling;
  // The poll has had no final answer yet.
  bool IsInGetChargeState = false;
  // Its order has been confirmed.
  bool LastChargeState = false;
};

}  // namespace ZoHotfix
