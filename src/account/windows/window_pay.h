// The checkout, which sells one good for money: `OpenWindow(Win_Pay, WinMsg::ShowPayInfo, good)`.
#pragma once

#include "account/model/charge_model.h"
#include "proto/message.h"
#include "ui/widgets/window.h"

namespace ZoHotfix {

// Lets the player pick a way to pay for one good and follows the order until it is paid. The two
// registered actions fill Data, Buy and Order place the order from it, and the tracker is given
// StartPayment and OnPaid to call back.
class Window_Pay : public AWindow {
 public:
  void RegisterActions() override;
  void Open() override;

 private:
  void Init() override;
  void ShowPayInfo(const Charge* good);
  // "good id|price"
  void ShowDiscountInfo(const std::string& text);
  void ShowGood(const std::string& price);

  void Buy();
  void Order(Actor_PayNewOrder request);
  void StartPayment(const Actor_PayNewOrder& order, const Charge& good);
  void PayInBrowser(const std::string& address);
  void PayByWechat(const std::string& payload);
  void OnPaid(const Charge& good);

  Bound<Button> CloseBtn{this, "Head/btnClose"};
  Bound<Text> ProduceTitle{this, "Body/ProductName"};
  Bound<Text> ProducePrice{this, "Body/RMB"};
  Bound<Text> ProduceInfo{this, "Body/ProductGood"};
  Bound<Toggle> AlipayH5Toggle{this, "Body/PayList/1"};
  Bound<Toggle> AlipayToggle{this, "Body/PayList/2"};
  Bound<Toggle> WechatToggle{this, "Body/PayList/3"};
  Bound<Toggle> WechatToggle2{this, "Body/PayList/4"};
  Bound<Button> BuyButton{this, "Footer/BuyBtn"};
  Bound<Node> PayLoadTrans{this, "PayLoad"};

  // The good on sale; empty until an action brings one, and emptied by a null good or an
  // unreadable id.
  Proto::Optional<Charge> Data;
};

}  // namespace ZoHotfix
