// Orders that are paid with money. Nothing is charged: whoever shows an order's ticket has paid it.

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "proto/game/charge.h"
#include "standin/features/charge.h"
#include "standin/game/game_server.h"
#include "standin/http/http_server.h"

namespace Server {

namespace {

// Opens orders, takes the news that a ticket was shown, and delivers each paid order once.
// OpenOrder keeps the order in the server's OrdersById and hands out its ticket; Pay finds the
// order by that ticket and marks it paid. Delivery is left to CreditIfPaid, which is reached from
// the call that Pay queues or from a Query that comes sooner.
constexpr int kNotFound = 404;

struct MoneyOrder {
  // Neither the buyer nor the good is owned. Both must outlive the order, which stays in the map
  // once it is opened.
  Player* buyer = nullptr;
  const Good* good = nullptr;
  // What the payment app is given to know the order by.
  std::string ticket;
  bool isPaid = false;
  bool isCredited = false;
};

using OrdersById = std::map<std::string, MoneyOrder>;

std::string WechatPayload(const Actor_PayNewOrder& order, const std::string& ticket,
                          std::time_t date) {
  return nlohmann::json{{"appid", order.WechatPayAppId},
                        {"partnerid", "standin"},
                        {"prepayid", ticket},
                        {"noncestr", order.OrderId},
                        {"package", "Sign=WXPay"},
                        {"timestamp", date},
                        {"sign", "unsigned"}}
      .dump();
}

Actor_PayNewOrder OpenOrder(Player& player, Actor_PayNewOrder order) {
  GameServer& server = player.Game();
  const Good& good = Order(player, order.GoodId);
  auto& orders = server.State<OrdersById>();
  // The date is followed by the order's number, padded to four digits: with 11 orders stored, the
  // next id ends in 0012. As orders are not erased, two ids made at the same date differ.
  order.OrderId = fmt::format("{}{:04}", server.Date(), orders.size() + 1);
  order.Price = good.yuan;

  std::string ticket = "ticket-" + order.OrderId;
  if (order.PayType == "H5Alipay") {
    // Here the ticket becomes the whole address of the cashier page, and Pay has to be shown that
    // full text to find the order.
    ticket = fmt::format("{}/cashier/{}", server.Http().Url(), ticket);
  }
  order.PayUrl = order.PayType == "H5Wechat" ? WechatPayload(order, ticket, server.Date()) : ticket;
  // The ticket itself is stored, not the WeChat payload that wraps it as prepayid, because Pay
  // compares against the ticket alone.
  orders[order.OrderId] = {&player, &good, ticket};
  return order;
}

void CreditIfPaid(MoneyOrder& order) {
  // The exchange sets the flag before delivery and returns its old value, so the first call sees
  // false and delivers, and later calls see true. An unpaid order stops at the first test, which
  // leaves its flag unset for the day it is paid.
  if (order.isPaid && !std::exchange(order.isCredited, true)) {
    Deliver(*order.buyer, *order.good, Payment::Money);
    order.buyer->PushChanges();
    PushChargeDetails(*order.buyer);
  }
}

HttpAnswer Pay(GameServer& server, HttpRequest request) {
  for (auto& [id, order] : server.State<OrdersById>()) {
    if (order.ticket == request.fields["ticket"]) {
      // The queued call keeps this order's address, which stays valid because a std::map does not
      // move its entries when others are added.
      order.isPaid = true;
      // Pushes leave from the game's thread, in its own time.
      server.After(0, [paid = &order](GameServer&) { CreditIfPaid(*paid); });
      return {.body = "success"};
    }
  }
  return {.status = kNotFound};
}

Actor_QueryChargeOrder Query(Player& player, Actor_QueryChargeOrder query) {
  auto& orders = player.Game().State<OrdersById>();
  const auto found = orders.find(query.OrderId);
  // Another player's order gets the same answer as one that does not exist.
  Require(found != orders.end() && found->second.buyer == &player, "订单不存在");
  MoneyOrder& order = found->second;
  // Runs before the answer is filled in, so a paid order is credited by the time its Result goes
  // out as true.
  CreditIfPaid(order);
  query.Result = order.isPaid;
  query.Gold = order.isPaid ? order.good->gold : 0;
  query.Price = static_cast<int32_t>(std::lround(order.good->yuan));
  return query;
}

}  // namespace

void AddOrders(GameServer& server) {
  server.On<Actor_PayNewOrder>(&OpenOrder);
  server.On<Actor_QueryChargeOrder>(&Query);
  server.Http().Route(kPaymentPath,
                      [&server](const HttpRequest& request) { return Pay(server, request); });
}

}  // namespace Server
