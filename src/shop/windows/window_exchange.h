// The exchange centre: the server's offers of gold, red diamonds, cash and items, on four tabs.
#pragma once

#include "account/model/user_component.h"
#include "engine/widgets/list_view.h"
#include "proto/common/records.h"
#include "shop/windows/alipay_panel.h"
#include "ui/widgets/window.h"

namespace ZoHotfix {

class Window_Exchange : public AWindow {
 public:
  // As ExchangeChangePage numbers them.
  enum class Tab { Gold = 1, RedDiamond, Cash, Items };

  void RegisterActions() override;
  void Open() override;

 private:
  void Init() override;
  void ChangePage(const std::string* page);
  void SelectTab(Tab tab);
  void ShowOffers();
  void FillSlot(Node slot, const ExchangeInfo& offer, int place);

  void Take(const ExchangeInfo& offer);
  void AskToCashOut(const ExchangeInfo& offer);
  void CashOut(int64_t exchangeId);
  // Whichever window has sent the request.
  void OnExchanged(const Actor_ExchangeItem& answer);

  Bound<Button> btnClose{this, "Head/btnClose"};
  Bound<ListView> scrollList{this, "ScrollView"};
  Bound<Node> waitingOverlay{this, "Load"};
  Bound<Node> SelectTypeTrans{this, "SetAlipay"};
  Bound<Text> txtGoldCoin{this, "TopHead/GoldCoinButton/num"};
  Bound<Text> txtRedDiamond{this, "TopHead/RedDiamondButton/num"};
  Bound<Text> txtPearl{this, "TopHead/PearlButton/num"};

  Ref<AlipayPanel> alipayPanel;
  OncePerLogin clearingForm;
  Tab currentExchangeType = Tab::Gold;
  // Offers that are paid with this item are highlighted.
  int32_t FocusExchangeId = 0;
};

}  // namespace ZoHotfix
